#include "app/commandline.h"

#include <QCommandLineOption>
#include <QCommandLineParser>
#include <QFileInfo>

#include "ui/texts.h"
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
    // The parser only reads the line; the help is the text of every front end (ui/texts.h).
    // Not addHelpOption(): it adds --help-all, which lists Qt's own options (-platform,
    // -style). Those are not accepted here, as the line is read before the QApplication
    // exists; Qt's environment variables still apply.
    QCommandLineParser parser;
    const QCommandLineOption help(
        QStringList{QStringLiteral("h"), QStringLiteral("help"), QStringLiteral("?")});
    parser.addOption(help);
    const QCommandLineOption version(QStringList{QStringLiteral("v"), QStringLiteral("version")});
    parser.addOption(version);

    if (!parser.parse(arguments)) {
        return Failure(parser.errorText());
    }
    ui::CommandLine line;
    if (parser.isSet(help)) {
        line.action = ui::CommandLine::Action::Help;
        const QString program = arguments.isEmpty() ? QString() : arguments.front();
        line.message =
            ui::HelpText(program.toStdString() + " [options] [FOLDER]", "-h, --help, -?");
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
