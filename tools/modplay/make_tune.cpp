// mivu-make-tune OUT.{xm,mod,s3m}: writes the project's demo tune.
#include <cstdio>
#include <string>

#include "demo_tune.h"

namespace {

// The demo is written with MOD/XM effect numbers; S3M names them by letter.
tune::Tune with_s3m_effects(tune::Tune t) {
    for (tune::Pattern& pattern : t.patterns) {
        for (tune::Cell& cell : pattern.cells) {
            switch (cell.effect) {
            case 0x0: cell.effect = cell.param ? 'J' - '@' : 0; break;
            case 0x3: cell.effect = 'G' - '@'; break;
            case 0x4: cell.effect = 'H' - '@'; break;
            case 0xA: cell.effect = 'D' - '@'; break;
            case 0xF: cell.effect = 'A' - '@'; break;
            default: break;
            }
        }
    }
    return t;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: mivu-make-tune OUT.xm|OUT.mod|OUT.s3m\n");
        return 2;
    }
    const std::string path = argv[1];
    const std::string extension = path.size() > 4 ? path.substr(path.rfind('.') + 1) : "";
    const tune::Tune demo = make_demo_tune();
    std::vector<uint8_t> bytes;
    if (extension == "xm") {
        bytes = tune::write_xm(demo);
    } else if (extension == "mod") {
        bytes = tune::write_mod(demo);
    } else if (extension == "s3m") {
        bytes = tune::write_s3m(with_s3m_effects(demo));
    } else {
        std::fprintf(stderr, "mivu-make-tune: unknown format '%s' (use .xm, .mod or .s3m)\n", extension.c_str());
        return 2;
    }
    FILE* file = std::fopen(path.c_str(), "wb");
    if (!file || std::fwrite(bytes.data(), 1, bytes.size(), file) != bytes.size() || std::fclose(file) != 0) {
        std::fprintf(stderr, "mivu-make-tune: cannot write %s\n", path.c_str());
        return 1;
    }
    std::printf("mivu-make-tune: wrote %s (%zu bytes)\n", path.c_str(), bytes.size());
    return 0;
}
