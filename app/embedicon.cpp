// Build-time tool: turns the icon's PNG sizes into a C++ source that holds their pixels,
// so the program makes its icon without decoding anything.
//
//   embedicon OUTPUT.cpp ICON.png...
//
// The source defines corvane::kIconImages, one entry per PNG in the order given: the
// side in pixels and the pixels as premultiplied ARGB, one 32-bit word each, row by row.

#include <QFile>
#include <QImage>
#include <QString>
#include <QTextStream>
#include <cstdio>

int main(int argc, char* argv[]) {
    if (argc < 3) {
        std::fputs("usage: embedicon OUTPUT.cpp ICON.png...\n", stderr);
        return 2;
    }
    QString text;
    QTextStream out(&text);
    out << "// Made by embedicon from the icon's PNG sizes; do not edit.\n"
           "#include \"app/iconimages.h\"\n\nnamespace corvane {\nnamespace {\n";
    QStringList entries;
    for (int k = 2; k < argc; ++k) {
        const QImage image = QImage(QString::fromLocal8Bit(argv[k]))
                                 .convertToFormat(QImage::Format_ARGB32_Premultiplied);
        if (image.isNull() || image.width() != image.height()) {
            std::fprintf(stderr, "embedicon: %s is not a square image\n", argv[k]);
            return 1;
        }
        out << "const quint32 kPixels" << k << "[] = {";
        for (int y = 0; y < image.height(); ++y) {
            const auto* row = reinterpret_cast<const quint32*>(image.constScanLine(y));
            for (int x = 0; x < image.width(); ++x) {
                out << ((x + y * image.width()) % 8 == 0 ? "\n    " : " ") << "0x"
                    << QString::number(row[x], 16) << "u,";
            }
        }
        out << "\n};\n";
        entries << QStringLiteral("{%1, kPixels%2}").arg(image.width()).arg(k);
    }
    out << "}  // namespace\n\nconst std::array<IconImage, " << entries.size() << "> kIconImages{{"
        << entries.join(QStringLiteral(", ")) << "}};\n\n}  // namespace corvane\n";
    out.flush();
    QFile file(QString::fromLocal8Bit(argv[1]));
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(text.toUtf8()) < 0) {
        std::fprintf(stderr, "embedicon: cannot write %s\n", argv[1]);
        return 1;
    }
    return 0;
}
