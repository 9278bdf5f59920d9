/*
 * Keeps the wording of the help as constants and builds the one part that depends on the field
 * catalog, the field list, when asked. The constants are views of string literals, which last as
 * long as the program, so nobody has to own or free them. Including helptexts.h matters here: its
 * extern declarations give these const objects external linkage, which they would otherwise lack.
 */
#include "tool/helptexts.h"

#include "tool/fieldcatalog.h"

namespace corvane::tool {

// Adjacent literals join into one text, so each line needs its own "\n". The exit statuses repeat
// the values in tool/exitstatus.h and have to change with them. The example follows from 0x1F3 =
// 256 + 240 + 3 = 499.
const std::string_view kToolHelp =
    "Usage: corvane-tables COMMAND [ARGUMENT...]\n"
    "Reads, compares and changes the scenario and squad tables of ATTACK.OUT.\n"
    "\n"
    "Commands:\n"
    "  dump [PATH] [--json | --csv scenarios|squads] [--scenarios A-B] [--squads A-B]\n"
    "                  every record of both tables, field by field\n"
    "  diff A B [--json]\n"
    "                  the fields that differ between two files\n"
    "  apply PATH PATCH.json\n"
    "                  change a file as a patch made by 'diff --json' says\n"
    "  get PATH scenario|squad N FIELD\n"
    "                  one field's value\n"
    "  set PATH scenario|squad N FIELD VALUE\n"
    "                  change one field\n"
    "  import PATH FILE.csv [--dry-run]\n"
    "                  change a file as a table made by 'dump --csv' and edited says\n"
    "\n"
    "PATH is a folder that holds ATTACK.OUT, or the file itself; names come from the\n"
    "folder's lists/ when it has one. Only the two table regions of a file are ever\n"
    "written, in place. 'corvane-tables COMMAND --help' tells more about a command.\n"
    "\n"
    "A record or a value may be given in decimal or, as the window shows numbers, in\n"
    "hexadecimal after 0x: scenario 0x1F3 is scenario 499. Output for people names\n"
    "each record both ways: \"scenario 16 (010)\".\n"
    "\n"
    "Exit status: 0 done; 1 the tables differ (diff) or the patch does not match the\n"
    "file (apply); 2 a usage error or a patch or sheet that does not read (diff: any\n"
    "trouble); 3 an I/O error.\n"
    "\n"
    "  --help     show this help\n"
    "  --version  show the version\n";

// The counts 681 and 768 and the last records 680 and 767 are written out here, whereas FieldList
// takes them from RecordCount; a change of table size has to be carried into this text by hand.
// The sample range 0x10-0x1F means records 16 to 31.
const std::string_view kDumpHelp =
    "Usage: corvane-tables dump [PATH] [--json | --csv scenarios|squads]\n"
    "                           [--scenarios A-B] [--squads A-B]\n"
    "Prints every record of both tables: all 681 scenarios and 768 squads. With a range\n"
    "only the records of that range are printed, and a table without a range is left\n"
    "out (in JSON its array is empty). A range is A-B or a single record number.\n"
    "\n"
    "  (no option)         one record a line, for people, with names from lists/\n"
    "  --json              one object with the arrays \"scenarios\" and \"squads\"\n"
    "  --csv scenarios     one table as CSV, a header row of the field names first;\n"
    "                      a formation as its rows apart by \"/\" (00100/01110/...)\n"
    "  --csv squads\n"
    "  --scenarios A-B     scenarios A to B (0 to 680)\n"
    "  --squads A-B        squads A to B (0 to 767)\n"
    "\n"
    "Every number is the value the file holds, in decimal; the plain dump names each\n"
    "record with the window's hexadecimal number beside it (\"scenario 16 (010)\").\n"
    "A range's numbers may be given in hexadecimal after 0x (0x10-0x1F). The file is\n"
    "opened for reading only.\n";

// The sample line uses the form RecordName produces, decimal first and three hexadecimal digits
// after it, so the two belong together. Status 2 here takes in I/O errors as well, unlike in the
// other commands.
const std::string_view kDiffHelp =
    "Usage: corvane-tables diff A B [--json]\n"
    "Prints each field that differs between the tables of A and B, one a line\n"
    "(\"scenario 5 (005) map: 17 -> 18\"). With --json prints the array of\n"
    "{\"table\", \"record\", \"field\", \"from\", \"to\"} that 'apply' takes.\n"
    "Both files are opened for reading only.\n"
    "\n"
    "Exit status: 0 the tables are equal, 1 they differ, 2 trouble.\n";

// Refers to the help of set for the fields, which keeps the list in one place. Status 1 means
// conflicts here, the same number that diff uses for tables that differ.
const std::string_view kApplyHelp =
    "Usage: corvane-tables apply PATH PATCH.json\n"
    "Changes the tables of PATH in place as the patch says (PATCH.json '-' reads it\n"
    "from standard input). Every entry's \"from\" must be what the file holds; if any\n"
    "is not, nothing is written and every conflict is listed. A patch that does not\n"
    "read, names an unknown field, a record outside its table or a value that does not\n"
    "fit the field is refused whole and nothing is written. 'set --help' lists the\n"
    "fields and their values.\n"
    "\n"
    "Exit status: 0 applied, 1 conflicts, 2 a patch that does not read, 3 I/O error.\n";

const std::string_view kGetHelp =
    "Usage: corvane-tables get PATH scenario|squad N FIELD\n"
    "Prints the value of one field of record N. The file is opened for reading only.\n";

// The doubled backslashes print the characters \n and \r\n as text; a single one would break the
// line at that point.
const std::string_view kImportHelp =
    "Usage: corvane-tables import PATH FILE.csv [--dry-run]\n"
    "Reads a table as 'dump --csv' writes it, edited in a spreadsheet, and stores in\n"
    "the file every field whose value differs (FILE.csv '-' reads it from standard\n"
    "input). The header row says which table the sheet holds and which fields; a\n"
    "column left out and a record left out stay as they are, and the name columns\n"
    "(map_name and the like) are ignored. Cells may be apart by ',' or ';', quoted or\n"
    "not, with \\n or \\r\\n line ends. A sheet with any cell that does not read (an\n"
    "unknown column, a value that does not fit its field, a record outside the table\n"
    "or given twice) is refused whole, each bad row and column named, and nothing is\n"
    "written.\n"
    "\n"
    "  --dry-run   print what would change, as 'diff' does, and write nothing\n"
    "\n"
    "Exit status: 0 done, 2 a sheet that does not read, 3 an I/O error.\n";

// The promise about the other bits rests on WriteValue, and the two ways to write a formation on
// ParseValue, which takes 25 characters or 29 with the separators.
const std::string_view kSetHelp =
    "Usage: corvane-tables set PATH scenario|squad N FIELD VALUE\n"
    "Stores VALUE in one field of record N, if it fits the field, and writes the\n"
    "tables back in place; every other bit of the record stays as it is. N and a\n"
    "number may be written in hexadecimal after 0x; a formation also as its five\n"
    "rows apart by \"/\" (00100/01110/11111/00000/00000), as 'dump' writes it.\n";

// Goes through FieldsOf and ValueRule, so a field added to the catalog shows up here with its
// range and no text needs editing. Within a table the order is that of the catalog.
std::string FieldList() {
    std::string text;
    for (const Table table : {Table::Scenario, Table::Squad}) {
        text += "\n";
        text += TableName(table);
        // Records count from 0, so the last one is the count less one: 681 records read as "0 to
        // 680".
        text += " fields (records 0 to " + std::to_string(RecordCount(table) - 1) + "):\n";
        for (const ToolField& field : FieldsOf(table)) {
            // Pads names to 18 characters so the rules line up: "map" gets 15 spaces, a name of 16
            // gets 2. Longer names get a single space, and the test also keeps the unsigned
            // subtraction from wrapping round to a huge pad for names over 18.
            const std::size_t pad = field.name.size() < 17 ? 18 - field.name.size() : 1;
            text += "  " + field.name + std::string(pad, ' ') + ValueRule(field) + "\n";
        }
    }
    return text;
}

}  // namespace corvane::tool
