// The installed metadata against the program it describes: a renamed
// window class, a new language, a new controller or a new release must not
// leave the menu entry, the AppStream data or the manual page behind.
#include "app/startup.h"
#include "core/appinfo.h"
#include "core/language.h"
#include "core/links.h"
#include "device/labsupport/catalogue.h"

#include <QDateTime>
#include <QFile>
#include <QRegularExpression>
#include <QSet>
#include <QTest>
#include <QXmlStreamReader>

#include <algorithm>

namespace {

QString packagingFile(const QString& name)
{
    return QStringLiteral(QUAVERMINT_SOURCE_DIR "/packaging/") + name;
}

// A missing or unreadable file gives an empty array, so callers fail on its content instead of on
// opening it.
QByteArray readAll(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.readAll();
}

// The [Desktop Entry] group, key (with its [locale]) to value.
QHash<QString, QString> readDesktopEntry()
{
    QHash<QString, QString> entry;
    const QString text = QString::fromUtf8(readAll(packagingFile(qv::desktopFileName() + QStringLiteral(".desktop"))));
    // Splits each line at its first '=' only, so values may themselves contain '='. Comment lines,
    // group headers and lines with nothing before the '=' are skipped. Keys from every group share
    // one hash, and a repeated key keeps its last value.
    for (const QString& line : text.split(QLatin1Char('\n'))) {
        const qsizetype equals = line.indexOf(QLatin1Char('='));
        if (equals > 0 && !line.startsWith(QLatin1Char('#')))
            entry.insert(line.left(equals), line.mid(equals + 1));
    }
    return entry;
}

// "https://github.com/owner/name" becomes "io.github.owner.name".
QString metainfoId()
{
    const QString home = QString::fromLatin1(qv::core::homePageAddress);
    const QStringList parts = home.section(QStringLiteral("://"), 1).split(QLatin1Char('/'));
    QStringList host = parts.first().split(QLatin1Char('.'));
    std::reverse(host.begin(), host.end());
    if (host.first() == QLatin1String("com"))
        host.first() = QStringLiteral("io");
    return (host + parts.mid(1)).join(QLatin1Char('.'));
}

// Holds what the AppStream file says: the element texts, the attributes of each release, and the
// URLs keyed by their type attribute.
struct Metainfo
{
    QString id;
    QStringList launchables;
    QStringList binaries;
    QSet<QString> modaliases;
    QStringList screenshots;
    QStringList releaseVersions;
    QStringList releaseDates;
    QHash<QString, QString> urls;
};

Metainfo readMetainfo()
{
    Metainfo info;
    QXmlStreamReader xml(readAll(packagingFile(metainfoId() + QStringLiteral(".metainfo.xml"))));
    // Visits every start element in document order, so releases keep their file order and the
    // first entry is the release listed first.
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement)
            continue;
        const QStringView name = xml.name();
        if (name == QLatin1String("release")) {
            info.releaseVersions << xml.attributes().value(QLatin1String("version")).toString();
            info.releaseDates << xml.attributes().value(QLatin1String("date")).toString();
        } else if (name == QLatin1String("url")) {
            const QString type = xml.attributes().value(QLatin1String("type")).toString();
            // readElementText consumes the element up to its end tag. A repeated url type keeps
            // the last address.
            info.urls.insert(type, xml.readElementText());
        } else if (name == QLatin1String("id")) {
            info.id = xml.readElementText();
        } else if (name == QLatin1String("launchable")) {
            info.launchables << xml.readElementText();
        } else if (name == QLatin1String("binary")) {
            info.binaries << xml.readElementText();
        } else if (name == QLatin1String("modalias")) {
            info.modaliases << xml.readElementText();
        } else if (name == QLatin1String("image")) {
            info.screenshots << xml.readElementText();
        }
    }
    // A parse error ends the loop with whatever was read so far. It is only logged; the
    // comparisons that follow then fail.
    if (xml.hasError())
        qWarning() << "metainfo:" << xml.errorString();
    return info;
}

QString hex4(int value)
{
    // Four upper-case hex digits, zero-padded, as modaliases write USB ids: 0x1A becomes "001A".
    return QStringLiteral("%1").arg(value, 4, 16, QLatin1Char('0')).toUpper();
}

// "  --name" or "  -n, --name" at the start of a line of the help text.
QStringList helpOptions()
{
    QStringList options;
    // MultilineOption lets ^ match at each line start. The option must follow exactly two spaces,
    // and the second capture is the long form after a comma. For example, "  -h, --help" yields
    // "-h" and "--help".
    static const QRegularExpression option(QStringLiteral("^  (-[a-z-]+)(?:, (--[a-z-]+))?"),
                                           QRegularExpression::MultilineOption);
    auto it = option.globalMatch(qv::app::helpText());
    while (it.hasNext()) {
        const QRegularExpressionMatch match = it.next();
        options << match.captured(1);
        if (match.hasCaptured(2))
            options << match.captured(2);
    }
    return options;
}

} // namespace

class MetadataTest : public QObject
{
    Q_OBJECT

private slots:
    void desktopEntry_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("expected");
        QTest::newRow("runs the installed executable") << "Exec" << QStringLiteral(QUAVERMINT_EXECUTABLE_NAME);
        QTest::newRow("icon named after the desktop file") << "Icon" << qv::desktopFileName();
        // Qt's X11 window class is the application name (its instance the
        // executable's name); the desktop matches the window by it.
        QTest::newRow("window class is the application name") << "StartupWMClass" << qv::applicationName();
        QTest::newRow("name is the application name") << "Name" << qv::applicationName();
        QTest::newRow("audio and MIDI menu categories") << "Categories" << "AudioVideo;Audio;Midi;Music;";
    }
    void desktopEntry()
    {
        QFETCH(QString, key);
        QFETCH(QString, expected);
        // A key that is absent reads as an empty string, which fails every row with a non-empty
        // expectation.
        QCOMPARE(readDesktopEntry().value(key), expected);
    }

    void desktopTranslations_data()
    {
        QTest::addColumn<QString>("code");
        for (const qv::core::LanguageEntry& language : qv::core::languages()) {
            // Rows are made only for languages that have a translation file. The language code
            // also names the row.
            if (!qv::core::translationPath(language.code).isEmpty())
                QTest::newRow(qPrintable(language.code)) << language.code;
        }
    }
    void desktopTranslations()
    {
        QFETCH(QString, code);
        const QHash<QString, QString> entry = readDesktopEntry();
        for (const char* key : {"Name", "GenericName", "Comment"}) {
            const QString localised = QStringLiteral("%1[%2]").arg(QLatin1String(key), code);
            QVERIFY2(!entry.value(localised).isEmpty(), qPrintable(localised + QStringLiteral(" missing")));
        }
        // A localised comment identical to the untranslated one counts as untranslated, even
        // though the key is present.
        QVERIFY2(entry.value(QStringLiteral("Comment[%1]").arg(code)) != entry.value(QStringLiteral("Comment")),
                 "the comment is not translated");
    }

    void metainfoIdentity()
    {
        const Metainfo info = readMetainfo();
        QCOMPARE(info.id, metainfoId());
        // Requires exactly one launchable, the desktop file itself.
        QCOMPARE(info.launchables, QStringList{qv::desktopFileName() + QStringLiteral(".desktop")});
        QCOMPARE(info.binaries, QStringList{QStringLiteral(QUAVERMINT_EXECUTABLE_NAME)});
        QVERIFY(!info.releaseVersions.isEmpty());
        // The release listed first must be the program's current version.
        QCOMPARE(info.releaseVersions.first(), qv::applicationVersion());
        QCOMPARE(info.urls.value(QStringLiteral("homepage")), QString::fromLatin1(qv::core::homePageAddress));
        QCOMPARE(info.urls.value(QStringLiteral("bugtracker")), QString::fromLatin1(qv::core::issuesAddress));
        QCOMPARE(info.urls.value(QStringLiteral("translate")), QString::fromLatin1(qv::core::translationGuideAddress));
    }

    // Software centres offer the program when one of these keyboards is
    // plugged in: every USB id of the catalogue, and nothing else.
    void metainfoControllers()
    {
        QSet<QString> expected;
        // The catalogue is walked up to an entry whose name is null. A product id of 0 means that
        // model has no such id.
        for (const qv::labsupport::DeviceModel* model = qv::labsupport::catalogue(); model->name; ++model) {
            for (int product : {int(model->usbProductId), model->secondProductId}) {
                if (product != 0)
                    expected << QStringLiteral("usb:v%1p%2d*").arg(hex4(model->usbVendorId), hex4(product));
            }
        }
        QCOMPARE(readMetainfo().modaliases, expected);
    }

    // The screenshot addresses are where the code-hosting service serves
    // files of the main branch: each must name a picture in the repository.
    void metainfoScreenshots()
    {
        const QString served = QStringLiteral("https://raw.githubusercontent.com/%1/main/")
                                   .arg(QLatin1String(qv::core::projectRepository));
        const QStringList images = readMetainfo().screenshots;
        QVERIFY(!images.isEmpty());
        for (const QString& image : images) {
            QVERIFY2(image.startsWith(served), qPrintable(image));
            // The part of the address after the served prefix is taken as a path inside the source
            // tree.
            const QByteArray bytes = readAll(QStringLiteral(QUAVERMINT_SOURCE_DIR "/") + image.mid(served.size()));
            // Checks the eight-byte PNG file signature at the start of the file.
            QVERIFY2(bytes.startsWith("\x89PNG\r\n\x1a\n"), qPrintable(image + QStringLiteral(" is no PNG in the repository")));
        }
    }

    void releaseMatchesChangelog()
    {
        const QString changelog = QString::fromUtf8(readAll(packagingFile(QStringLiteral("changelog"))));
        // Without MultilineOption, ^ matches only at the very start, so this is the newest entry's
        // heading line.
        const QRegularExpressionMatch head =
            QRegularExpression(QStringLiteral("^quavermint \\(([^)]+)\\)")).match(changelog);
        QVERIFY(head.hasMatch());
        QCOMPARE(head.captured(1), qv::applicationVersion());
        const QRegularExpressionMatch trailer =
            QRegularExpression(QStringLiteral("\\n -- .+>  (.+)\\n")).match(changelog);
        QVERIFY(trailer.hasMatch());
        const QDateTime released = QDateTime::fromString(trailer.captured(1), Qt::RFC2822Date);
        QVERIFY(released.isValid());
        // The date is converted to UTC before it is compared. A time of 01:00 at +0200 is 23:00
        // UTC the day before, and that earlier day is what the metainfo must carry.
        QCOMPARE(readMetainfo().releaseDates.first(), released.toUTC().date().toString(Qt::ISODate));
    }

    void optionsDocumented_data()
    {
        QTest::addColumn<QString>("option");
        const QStringList options = helpOptions();
        // Fails at once if the help text parse found nothing, instead of producing zero rows that
        // would all pass.
        QVERIFY(options.contains(QStringLiteral("--selftest")));
        for (const QString& option : options)
            QTest::newRow(qPrintable(option)) << option;
    }
    void optionsDocumented()
    {
        QFETCH(QString, option);
        const QString manual = QString::fromUtf8(readAll(packagingFile(QStringLiteral("quavermint.1"))));
        // Manual pages escape hyphens, so "--help" is searched for as "\-\-help".
        QVERIFY2(manual.contains(QString(option).replace(QLatin1Char('-'), QStringLiteral("\\-"))),
                 "not in the manual page");
        const QString readme = QString::fromUtf8(readAll(QStringLiteral(QUAVERMINT_SOURCE_DIR "/README.md")));
        // The option must follow a backquote, that is, start a code span in the README.
        QVERIFY2(readme.contains(QLatin1Char('`') + option), "not in the README");
    }

    void manualVersion()
    {
        const QString manual = QString::fromUtf8(readAll(packagingFile(QStringLiteral("quavermint.1"))));
        // Looks for the quoted "Quavermint <version>" string that the .TH line carries.
        QVERIFY2(manual.contains(QStringLiteral("\"Quavermint %1\"").arg(qv::applicationVersion())),
                 "the .TH line names another version");
    }
};

QTEST_APPLESS_MAIN(MetadataTest)
#include "tst_metadata.moc"
