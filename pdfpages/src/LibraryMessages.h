#pragma once

namespace pdfpages {

// poppler's own messages about a document ("Syntax Error: Couldn't read
// xref table") go to the host's log at debug level while the add-on object
// lives, instead of to standard error; they are dropped after it is gone,
// also those of a render still running past its time limit. The add-on file
// stays loaded for the rest of the process once they are routed, since
// poppler keeps a pointer to the routing function.
//
// The few lines poppler writes straight to standard error, past its message
// callback ("Bogus memory allocation size" from its memory helpers), stay
// there, as in any program that uses poppler: the process's standard
// streams belong to the host.
void StartLibraryMessages();
void StopLibraryMessages();

}  // namespace pdfpages
