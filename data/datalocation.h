#pragma once
// Where the data lives: a folder holding ATTACK.OUT and lists/, or the data file itself,
// turned into the paths of the data file and of the three name lists. Copied from Windows
// or from a disc, the files are often named in another case (attack.out, LISTS/MAPS.LST):
// on a file system that tells case apart, a name that is missing is found as the one entry
// of its folder whose name matches it ignoring ASCII case. Paths are UTF-8 on Windows and
// the file system's bytes elsewhere; nothing here opens a file.

#include <string>

namespace corvane {

// The data file's name in a folder, unless the user names the file.
inline constexpr char kDataFileName[] = "ATTACK.OUT";

// One file the data location names.
struct LocatedFile {
    // The file to open: the name sought or the single entry matching it ignoring case.
    std::string path;
    // When several entries match the missing name ignoring case: their names, for the
    // error's details. Empty otherwise.
    std::string clash;
};

// Throws FileNotFound for file.path, with the clash as details, when file has one.
void ThrowIfClash(const LocatedFile& file);

class DataLocation {
public:
    enum class Kind { Folder, File, Neither };

    // What path names: a folder (or a path that ends in a separator), whose data file is
    // kDataFileName in it; otherwise the data file itself, whatever its name, with lists/
    // beside it. Empty: the current folder, its paths relative.
    static DataLocation Of(const std::string& path);
    // The data file fileName in folder (empty: the current folder), with folder's lists/.
    static DataLocation InFolder(const std::string& folder,
                                 const std::string& fileName = kDataFileName);

    // What the path given to Of named: Neither for a path that does not exist or is neither
    // a folder nor a regular file.
    Kind kind() const { return kind_; }
    // The folder the data file lies in, as given ("" for the current folder), and the data
    // file's name in it.
    const std::string& folder() const { return folder_; }
    std::string fileName() const;
    const LocatedFile& dataFile() const { return dataFile_; }
    // The folder the lists lie in: lists/ beside the data file, or its one match in another
    // case.
    const LocatedFile& listsFolder() const { return listsFolder_; }
    // Whether there is a lists folder (several matching it ignoring case count too); the
    // lists themselves may still be missing.
    bool hasListsFolder() const { return hasListsFolder_; }
    const LocatedFile& musicList() const { return musicList_; }
    const LocatedFile& entdList() const { return entdList_; }
    const LocatedFile& mapList() const { return mapList_; }

private:
    void LocateLists();

    Kind kind_ = Kind::Neither;
    std::string folder_;
    LocatedFile dataFile_;
    LocatedFile listsFolder_;
    bool hasListsFolder_ = false;
    LocatedFile musicList_;
    LocatedFile entdList_;
    LocatedFile mapList_;
};

}  // namespace corvane
