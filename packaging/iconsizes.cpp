// Writes the program's icon at the sizes the desktop's icon theme looks for:
//   quavermint-iconsizes SOURCE.png OUTPUT_DIR SIZE...
// makes OUTPUT_DIR/<SIZE>x<SIZE>/apps/quavermint.png for each SIZE. The icon
// is drawn once at 256 pixels; smaller sizes are scaled from it here, so the
// repository holds one picture only.
#include <QDir>
#include <QImage>
#include <QString>

#include <cstdio>

int main(int argc, char** argv)
{
    if (argc < 4) {
        std::fputs("usage: quavermint-iconsizes SOURCE.png OUTPUT_DIR SIZE...\n", stderr);
        return 2;
    }
    const QImage source(QString::fromLocal8Bit(argv[1]));
    if (source.isNull()) {
        std::fprintf(stderr, "quavermint-iconsizes: cannot read %s\n", argv[1]);
        return 1;
    }
    const QString outputDir = QString::fromLocal8Bit(argv[2]);
    for (int i = 3; i < argc; ++i) {
        const int size = QString::fromLatin1(argv[i]).toInt();
        if (size <= 0) {
            std::fprintf(stderr, "quavermint-iconsizes: bad size %s\n", argv[i]);
            return 2;
        }
        const QString folder = QStringLiteral("%1/%2x%2/apps").arg(outputDir).arg(size);
        const QString path = folder + QStringLiteral("/quavermint.png");
        // The source size itself is copied untouched rather than resampled.
        const QImage image = source.width() == size && source.height() == size
                                 ? source
                                 : source.scaled(size, size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        if (!QDir().mkpath(folder) || !image.save(path, "PNG")) {
            std::fprintf(stderr, "quavermint-iconsizes: cannot write %s\n", qPrintable(path));
            return 1;
        }
    }
    return 0;
}
