/*
 * Checks soundFontTitle and bankDisplayName against SoundFont images that Sf2Writer builds in
 * memory, some then edited byte by byte to cut or corrupt their chunks. name() writes each row's
 * bytes to a temporary file called "My Bank.sf2" and reads both names back. The display name must
 * equal the title, or that file name when the title is empty.
 */
#include "audio/bankinfo.h"
#include "tests/support/sf2writer.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <QtEndian>

using qv::testsupport::Sf2Writer;

namespace {

// The size field of the first chunk `id` in a written bank.
void setChunkSize(QByteArray& bytes, const char* id, quint32 size)
{
    // The four-character id is followed by its little-endian size, so the field starts 4 bytes
    // after the first match; later chunks with the same id stay untouched.
    const qsizetype at = bytes.indexOf(id) + 4;
    char field[4];
    qToLittleEndian(size, field);
    bytes.replace(at, 4, field, 4);
}

// A bank of one preset whose INAM entry holds name; an empty name gives a bank with no INAM entry,
// as the row using it expects.
QByteArray named(const QByteArray& name)
{
    Sf2Writer writer;
    writer.addPreset(0, 0, "Piano").setName(name);
    return writer.data();
}

} // namespace

// A bank's own name, read from the head of the file without FluidSynth,
// and the file name when the file does not give one.
class TestBankInfo : public QObject
{
    Q_OBJECT

private slots:
    void name_data();
    void name();
};

void TestBankInfo::name_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("title");

    QTest::newRow("INAM") << named("TimGM6mb") << "TimGM6mb";
    QTest::newRow("blanks and controls trimmed") << named("  Big\tBank \x01") << "Big Bank";
    QTest::newRow("UTF-8") << named("Flügel Ωmega") << QStringLiteral("Flügel Ωmega");
    QTest::newRow("Latin-1") << named("Fl\xfcgel") << QStringLiteral("Flügel");
    QTest::newRow("no INAM entry") << named(QByteArray()) << "";
    QTest::newRow("empty file") << Sf2Writer::damaged(Sf2Writer::Damage::Empty) << "";
    QTest::newRow("not a RIFF file") << Sf2Writer::damaged(Sf2Writer::Damage::NotRiff) << "";
    {
        QByteArray bytes = named("Riff");
        // Bytes 8 to 11 hold the RIFF form type, so the header stays valid RIFF around content
        // that is not a SoundFont.
        bytes.replace(8, 4, "WAVE");
        QTest::newRow("RIFF but no SoundFont") << bytes << "";
    }
    {
        QByteArray bytes = named("Long name");
        // Keeps the 8-byte entry header (id and size) and 4 bytes of text, so only "Long" is left
        // of the name.
        bytes.truncate(bytes.indexOf("INAM") + 8 + 4);
        QTest::newRow("INAM cut off: what is there") << bytes << "Long";
    }
    {
        QByteArray bytes = named("Cut");
        bytes.truncate(bytes.indexOf("INAM") + 6);
        QTest::newRow("INAM header cut off") << bytes << "";
    }
    {
        QByteArray bytes = named("Huge");
        setChunkSize(bytes, "INAM", 0xffffffffu);
        QTest::newRow("INAM of 4 GiB") << bytes << "Huge";
    }
    {
        QByteArray bytes = named("Unterminated");
        const qsizetype at = bytes.indexOf("Unterminated");
        // Overwrites the zero after the 12 characters and the byte after it, so the entry holds
        // text to its end with no terminator.
        bytes.replace(at + 12, 2, "!!");
        QTest::newRow("no terminating zero") << bytes << "Unterminated!!";
    }
    {
        QByteArray bytes = named("Hidden");
        // A LIST size of 4 covers only its list type, which puts the INAM entry outside the list.
        setChunkSize(bytes, "LIST", 4);
        QTest::newRow("INFO list too short to hold it") << bytes << "";
    }
    {
        QByteArray bytes = named("Lost");
        setChunkSize(bytes, "LIST", 0xfffffff0u);
        QTest::newRow("INFO list larger than the file") << bytes << "Lost";
    }
    {
        QByteArray bytes = named("Zero");
        setChunkSize(bytes, "ifil", 0);
        QTest::newRow("entry of size 0 before INAM") << bytes << "";
    }
    {
        QByteArray bytes = named("Far");
        // This size sends the walk over the entries past the end of the file, so INAM is never
        // reached.
        setChunkSize(bytes, "ifil", 0xfffffff8u);
        QTest::newRow("entry that jumps past the file") << bytes << "";
    }
}

void TestBankInfo::name()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, title);

    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("My Bank.sf2"));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    QCOMPARE(file.write(bytes), bytes.size());
    file.close();

    QCOMPARE(qv::audio::soundFontTitle(path), title);
    // An empty title, for whatever reason, makes the display name fall back to the file name.
    QCOMPARE(qv::audio::bankDisplayName(path), title.isEmpty() ? QStringLiteral("My Bank.sf2") : title);
}

QTEST_APPLESS_MAIN(TestBankInfo)
#include "tst_bankinfo.moc"
