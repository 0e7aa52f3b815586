#pragma once

// How a host URL names a PDF and one of its page files: the URL's host part
// is the PDF's path, percent-encoded; the file-name part is a page file
// "0001.jpg", "0002.jpg", ... (page number from 1, at least four digits).

#include <cstdint>
#include <string>
#include <string_view>

namespace pdfpages {

// Decodes "%XX" (two hexadecimal digits, either case) into its byte; every
// other byte, '+' and a '%' without two hexadecimal digits after it, is kept.
// A decoded byte is never decoded again. False when the result holds a zero
// byte: such a path would name a different, shorter file on the host.
bool DecodePdfPath(std::string_view encoded, std::string& path);

// The zero-based page index a page file name stands for, or -1 when the name
// is not the canonical name of a page ("0001.jpg" is page index 0;
// "1.jpg", "00001.jpg", "0001.JPG", "0000.jpg" and numbers beyond
// 2147483648 are not pages).
int32_t PageIndex(std::string_view name);

// The file name of the page with zero-based index `index`.
std::string PageFileName(uint32_t index);

}  // namespace pdfpages
