// makesample FOLDER: writes the sample ATTACK.OUT and name lists into FOLDER.

#include <exception>
#include <iostream>

#include "samplegen.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: makesample FOLDER\n";
        return 2;
    }
    try {
        corvane::sample::WriteSampleFolder(argv[1]);
    } catch (const std::exception& error) {
        std::cerr << "makesample: " << error.what() << '\n';
        return 1;
    }
    return 0;
}
