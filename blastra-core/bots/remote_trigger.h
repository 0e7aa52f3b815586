// Whether a computer player should fire its remote-controlled bombs now:
// the enemies and monsters their flames would reach, chain reactions
// included, weighed against the lives of its own team.
// Front end's thread only.
#pragma once

namespace blastra::bots {

bool shouldActivateRemote(int p);

}  // namespace blastra::bots
