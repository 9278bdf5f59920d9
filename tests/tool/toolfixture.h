/*
 * Runs the tool inside the test process, with string streams in place of standard input, output
 * and error, and gives each test function a temporary folder for its files. RunTables turns one
 * command line into a ToolRun, and ReadBytes or TextOf show what the run left on disk. Test
 * classes derive from ToolTestBase, whose init makes the folder that Folder and SampleFolder build
 * on and whose cleanup deletes it with its content.
 */
#pragma once
// What the tool tests share: running the tool in this process with its output captured,
// whole-file reads and writes, and data folders made from the sample generator.

#include <QTemporaryDir>
#include <QTest>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "data/tables.h"
#include "filebytes.h"
#include "samplegen.h"
#include "tool/commandline.h"

namespace corvane::tooltest {

using Bytes = std::vector<std::uint8_t>;

struct ToolRun {
    int status = -1;
    std::string out;
    std::string err;
};

inline ToolRun RunTables(const std::vector<std::string>& args, const std::string& input = {}) {
    std::istringstream in(input);
    std::ostringstream out;
    std::ostringstream err;
    ToolRun run;
    run.status = tool::RunTool(args, in, out, err);
    run.out = out.str();
    run.err = err.str();
    return run;
}

inline Bytes ReadBytes(const std::string& path) {
    return filebytes::ReadFileBytes(path);
}

inline void WriteBytes(const std::string& path, const Bytes& bytes) {
    filebytes::WriteFileBytes(path, bytes);
}

inline std::string TextOf(const std::string& path) {
    const Bytes bytes = ReadBytes(path);
    return std::string(bytes.begin(), bytes.end());
}

// In one build the same size and seed give the same bytes, so a test can make the content again to
// compare instead of keeping it.
inline Bytes RandomBytes(std::size_t size, std::uint32_t seed) {
    std::mt19937 random(seed);
    // The distribution is over int because the standard allows no 8-bit type there.
    std::uniform_int_distribution<int> byte(0, 255);
    Bytes bytes(size);
    for (auto& b : bytes) {
        b = static_cast<std::uint8_t>(byte(random));
    }
    return bytes;
}

// A fresh temporary folder for each test function.
class ToolTestBase : public QObject {
    Q_OBJECT

protected:
    // A second call with the same name gives the same folder, its content kept.
    std::string Folder(const std::string& name) const {
        const std::string path =
            (std::filesystem::path(dir_->path().toStdString()) / name).string();
        std::filesystem::create_directories(path);
        return path;
    }
    // A folder holding the sample's ATTACK.OUT and lists/.
    std::string SampleFolder(const std::string& name) const {
        const std::string path = Folder(name);
        sample::WriteSampleFolder(path);
        return path;
    }
    static std::string DataFile(const std::string& folder) { return folder + "/ATTACK.OUT"; }

private slots:
    void init() {
        dir_ = std::make_unique<QTemporaryDir>();
        QVERIFY(dir_->isValid());
    }
    void cleanup() { dir_.reset(); }

private:
    std::unique_ptr<QTemporaryDir> dir_;
};

}  // namespace corvane::tooltest
