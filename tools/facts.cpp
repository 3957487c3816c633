// Facts about the colour code that texts outside the program state, taken from its tables so
// that they cannot drift: the AppStream description is written through this.
//   tsvetolin-facts range          prints "from 0,1 Ом to 999 ГОм"
//   tsvetolin-facts IN OUT         copies IN to OUT with %COLOUR_CODE_RANGE% replaced by it

#include "core/value_entry.h"

#include <fstream>
#include <iostream>
#include <iterator>
#include <string>
#include <string_view>

namespace {

std::string Range()
{
    return "from " + tsvetolin::SmallestValueWritten() + " to " + tsvetolin::LargestValueWritten();
}

} // namespace

int main(int argc, char *argv[])
{
    if (argc == 2 && std::string_view(argv[1]) == "range") {
        std::cout << Range() << '\n';
        return 0;
    }
    if (argc != 3) {
        std::cerr << "usage: tsvetolin-facts range | tsvetolin-facts IN OUT\n";
        return 2;
    }
    std::ifstream in(argv[1], std::ios::binary);
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (!in && !in.eof()) {
        std::cerr << "cannot read " << argv[1] << '\n';
        return 1;
    }
    constexpr std::string_view kPlaceholder = "%COLOUR_CODE_RANGE%";
    const std::size_t at = text.find(kPlaceholder);
    if (at == std::string::npos) {
        std::cerr << argv[1] << " has no " << kPlaceholder << '\n';
        return 1;
    }
    text.replace(at, kPlaceholder.size(), Range());
    std::ofstream out(argv[2], std::ios::binary | std::ios::trunc);
    out << text;
    out.close();
    if (!out) {
        std::cerr << "cannot write " << argv[2] << '\n';
        return 1;
    }
    return 0;
}
