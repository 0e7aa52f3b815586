// Tests on the key tables that several engine steps share.
#pragma once

namespace blastra {

// The any-key test: `anyKeyFlag` of `humanKeys` is 1, or the any-key byte of
// one of the further key tables after `aiKeys` (as many as their count says,
// at most the room there is for them) is 1.
bool anyKeyPressed();

}  // namespace blastra
