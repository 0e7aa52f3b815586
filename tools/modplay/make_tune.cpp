// mivu-make-tune OUT.{xm,mod,s3m}: writes the project's demo tune.
#include <cctype>
#include <cstdio>
#include <filesystem>
#include <string>

#include "ReplacingFile.h"
#include "demo_tune.h"

namespace {

// Turns the one built-in tune into a module file whose format is picked by the output name. The
// name's extension is reduced to lower case and selects one of three serialisers, which build the
// whole file in memory before anything is written. Only the S3M path first passes the tune through
// an effect translation. Bad arguments end with status 2, a failed write with 1.
constexpr const char* kUsage =
    "usage: mivu-make-tune OUT.xm|OUT.mod|OUT.s3m\n"
    "Writes the project's demo tune in the format the file name's extension names\n"
    "(in any case: .XM is XM).\n";

// "xm" for "a/Tune.XM"; empty when the name has no extension.
std::string lower_case_extension(const std::string& path) {
    // The standard library's extension keeps its dot, and a bare ".xm" counts as a name without
    // one, so that gives an empty string.
    std::string extension = std::filesystem::path(path).extension().string();
    if (!extension.empty()) {
        extension.erase(0, 1);
    }
    for (char& c : extension) {
        // tolower is undefined for negative values, which a plain char may hold for non-ASCII
        // bytes.
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    return extension;
}

// The demo is written with MOD/XM effect numbers; S3M names them by letter.
tune::Tune with_s3m_effects(tune::Tune t) {
    for (tune::Pattern& pattern : t.patterns) {
        for (tune::Cell& cell : pattern.cells) {
            // Each cell is mapped once from its old number, so 0xA becomes 4 (D) and is not taken
            // for vibrato 0x4 again.
            switch (cell.effect) {
            // Effect 0 with parameter 0 means no effect, while 0x47 is an arpeggio and becomes 10
            // (J).
            case 0x0: cell.effect = cell.param ? 'J' - '@' : 0; break;
            case 0x3: cell.effect = 'G' - '@'; break;
            case 0x4: cell.effect = 'H' - '@'; break;
            case 0xA: cell.effect = 'D' - '@'; break;
            // MOD's F sets speed below 0x20 and tempo from there up; S3M's A sets only speed,
            // which fits the demo's single F with parameter 3.
            case 0xF: cell.effect = 'A' - '@'; break;
            default: break;
            }
        }
    }
    return t;
}

}  // namespace

int main(int argc, char** argv) {
    const std::string first = argc > 1 ? argv[1] : "";
    if (first == "--help" || first == "-h") {
        std::fputs(kUsage, stdout);
        return 0;
    }
    if (argc != 2) {
        std::fprintf(stderr, "mivu-make-tune: %s\n%s", argc < 2 ? "no output file given" : "one output file only",
                     kUsage);
        return 2;
    }
    const std::string path = first;
    const std::string extension = lower_case_extension(path);
    const tune::Tune demo = make_demo_tune();
    std::vector<uint8_t> bytes;
    if (extension == "xm") {
        bytes = tune::write_xm(demo);
    } else if (extension == "mod") {
        bytes = tune::write_mod(demo);
    } else if (extension == "s3m") {
        bytes = tune::write_s3m(with_s3m_effects(demo));
    } else {
        std::fprintf(stderr, "mivu-make-tune: unknown format '%s' (use .xm, .mod or .s3m)\n%s", extension.c_str(),
                     kUsage);
        return 2;
    }
    std::string error;
    if (!mivu::tools::WriteWholeFile(path, bytes.data(), bytes.size(), error)) {
        std::fprintf(stderr, "mivu-make-tune: %s\n", error.c_str());
        return 1;
    }
    std::printf("mivu-make-tune: wrote %s (%zu bytes)\n", path.c_str(), bytes.size());
    return 0;
}
