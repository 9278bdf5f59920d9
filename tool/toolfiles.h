#pragma once
// The files a command works on: the data file a PATH stands for, its tables, the name lists
// beside it, and the text of a patch.

#include <iosfwd>
#include <string>
#include <string_view>

#include "data/fileio.h"
#include "model/editingsession.h"
#include "tool/recordterms.h"

namespace corvane::tool {

// The data file PATH stands for (data/datalocation.h): ATTACK.OUT in it when it is a folder,
// otherwise PATH; ATTACK.OUT in the current folder when PATH is empty. A name missing in a
// folder is found in another case; throws IoError when two entries match it so.
std::string DataFile(const std::string& path);

// Both tables of the data file; throws IoError.
TableSet LoadTableSet(const std::string& path, OpenMode mode, FileIo& io);

// The lists beside the data file, read-only, found as DataFile finds the file. A missing
// lists/ folder and a list that cannot be read are warned about on err and left without
// names, as names only decorate a dump. Never throws IoError.
NameLists LoadNamesBeside(const std::string& dataFile, FileIo& io, std::ostream& err);

// The whole text of a patch or a sheet (kind names which, for messages): the file at path,
// which may be a pipe or a FIFO, or in for "-". Throws UsageError for a folder and for more
// than 64 MiB, IoError for a file that cannot be opened or read.
std::string ReadInputText(const std::string& path, std::string_view kind, std::istream& in);

}  // namespace corvane::tool
