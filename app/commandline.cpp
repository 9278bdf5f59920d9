#include "app/commandline.h"

#include <QCommandLineOption>
#include <QCommandLineParser>
#include <QFileInfo>

#include "widgets/filesystemname.h"

namespace corvane {
namespace {

ui::CommandLine Failure(const QString& message) {
    ui::CommandLine line;
    line.action = ui::CommandLine::Action::Error;
    line.message = message.toStdString();
    return line;
}

}  // namespace

QString VersionText() {
    return QStringLiteral("Corvane Editor " CORVANE_VERSION);
}

ui::CommandLine ParseCommandLine(const QStringList& arguments) {
    QCommandLineParser parser;
    parser.setApplicationDescription(
        QStringLiteral("Edits the scenario and squad tables of a game's ATTACK.OUT.\n"
                       "Keys: Ctrl+Z undo, Ctrl+Shift+Z or Ctrl+Y redo, Ctrl+S save,\n"
                       "Ctrl+O open another folder. Closing with unsaved changes asks\n"
                       "whether to save them first. The first Save after opening a folder\n"
                       "keeps a copy of ATTACK.OUT beside it, ATTACK.OUT.YYYYMMDD-HHMMSS.bak\n"
                       "(the newest 10 are kept)."));
    // Not addHelpOption(): it adds --help-all, which lists Qt's own options (-platform,
    // -style). Those are not accepted here, as the line is read before the QApplication
    // exists; Qt's environment variables still apply.
    const QCommandLineOption help(
        {QStringLiteral("h"), QStringLiteral("help"), QStringLiteral("?")},
        QStringLiteral("Displays this help."));
    parser.addOption(help);
    const QCommandLineOption version = parser.addVersionOption();
    const QCommandLineOption noBackup(
        QStringLiteral("no-backup"),
        QStringLiteral("Makes no backup copy of ATTACK.OUT before the first Save."));
    parser.addOption(noBackup);
    parser.addPositionalArgument(
        QStringLiteral("FOLDER"),
        QStringLiteral("The folder that holds ATTACK.OUT and the lists folder, or the path "
                       "of the data file itself. Default: the current directory."),
        QStringLiteral("[FOLDER]"));

    if (!parser.parse(arguments)) {
        return Failure(parser.errorText());
    }
    ui::CommandLine line;
    line.backup = !parser.isSet(noBackup);
    if (parser.isSet(help)) {
        line.action = ui::CommandLine::Action::Help;
        line.message = parser.helpText().toStdString();
        return line;
    }
    if (parser.isSet(version)) {
        line.action = ui::CommandLine::Action::Version;
        line.message = (VersionText() + '\n').toStdString();
        return line;
    }

    const QStringList paths = parser.positionalArguments();
    if (paths.size() > 1) {
        return Failure(QStringLiteral("Only one FOLDER may be given, not %1.").arg(paths.size()));
    }
    if (paths.isEmpty()) {
        return line;
    }
    const DataLocation location =
        DataLocation::Of(fileSystemName(QFileInfo(paths.front()).absoluteFilePath()));
    // An empty argument names nothing, though it would stand for the current folder.
    if (paths.front().isEmpty() || location.kind() == DataLocation::Kind::Neither) {
        return Failure(QStringLiteral("'%1' is neither a folder nor a file.").arg(paths.front()));
    }
    // The data file's name in a folder is found when the session starts.
    line.folder = location.folder();
    if (location.kind() == DataLocation::Kind::File) {
        line.fileName = location.fileName();
    }
    return line;
}

}  // namespace corvane
