#pragma once

namespace pdfpages {

// poppler's own messages about a document ("Syntax Error: Couldn't read
// xref table") go to the host's log at debug level while the add-on object
// lives, instead of to standard error; they are dropped after it is gone, also those of a
// render still running past its time limit. The add-on file stays loaded for
// the rest of the process once they are routed, since poppler keeps a
// pointer to the routing function.
//
// Some lines poppler writes straight to standard error, past its message
// callback ("Bogus memory allocation size" from its memory helpers, for a
// glyph too large for its cache). So from the first start on, the
// process's `stderr` stream is one of ours: what a thread inside poppler
// (see CLibraryCall) writes there goes the way of poppler's messages, what
// any other code writes goes on unbuffered to the stream that was there.
void StartLibraryMessages();
void StopLibraryMessages();

// Marks the calling thread as inside poppler while it lives. Scopes may nest.
class CLibraryCall {
 public:
  CLibraryCall();
  ~CLibraryCall();
  CLibraryCall(const CLibraryCall&) = delete;
  CLibraryCall& operator=(const CLibraryCall&) = delete;

 private:
  bool m_wasInside;
};

}  // namespace pdfpages
