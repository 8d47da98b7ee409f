// Draws the program's icon and splash image. Run it to remake the PNGs in
// resources/images after changing the design:
//   QT_QPA_PLATFORM=offscreen build/bin/quavermint-imagegen resources/images
#include <QDir>
#include <QFont>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <QTextStream>

namespace {

// The mint pair shades both the tile and the splash accent bar; ink fills the black keys and the
// title, and slate is the tagline colour.
const QColor mintLight(0x4f, 0xd1, 0xae);
const QColor mintDark(0x15, 0x8a, 0x86);
const QColor ink(0x22, 0x2e, 0x38);
const QColor slate(0x5a, 0x63, 0x70);

// A quaver (eighth note) over three piano keys, drawn in a 256-unit square.
void drawLogo(QPainter& p, const QRectF& box)
{
    // Saving and restoring the painter state returns the caller's painter unchanged. Every
    // coordinate below is in the 256-unit square, so a 330-wide box scales it by about 1.29.
    p.save();
    p.translate(box.topLeft());
    p.scale(box.width() / 256.0, box.height() / 256.0);
    p.setRenderHint(QPainter::Antialiasing);

    // Tile with a soft shadow.
    QPainterPath tile;
    // The shadow is drawn first at top 14, moved 4 down, so its lower 8 units show below the tile,
    // whose top is 10.
    tile.addRoundedRect(QRectF(12, 14, 232, 232), 52, 52);
    p.fillPath(tile.translated(0, 4), QColor(0, 40, 40, 40));
    tile = QPainterPath();
    tile.addRoundedRect(QRectF(12, 10, 232, 232), 52, 52);
    QLinearGradient tileFill(0, 10, 0, 242);
    tileFill.setColorAt(0, mintLight);
    tileFill.setColorAt(1, mintDark);
    p.fillPath(tile, tileFill);
    // The gloss fades from white at alpha 70 at (90, 40) to clear at radius 170, lightening the
    // upper left of the tile.
    QRadialGradient gloss(QPointF(90, 40), 170);
    gloss.setColorAt(0, QColor(255, 255, 255, 70));
    gloss.setColorAt(1, QColor(255, 255, 255, 0));
    p.fillPath(tile, gloss);

    // Keys along the bottom of the tile.
    p.setClipPath(tile);
    // The keys run to 246, past the tile bottom at 242, so the clip trims them to the tile's
    // rounded corners.
    const qreal keyTop = 176, keyBottom = 246;
    for (int i = 0; i < 5; ++i) {
        // The keys step 46.4 units and span 12 to 244, each inset 2 per side. For example, key 1
        // covers 60.4 to 102.8, leaving 4-unit gaps between keys.
        QRectF key(12 + i * 46.4 + 2, keyTop, 42.4, keyBottom - keyTop);
        p.fillRect(key, QColor(255, 255, 255, 235));
    }
    // Each black key is 24 wide and centred on the edge after white key i; after key 0 that edge
    // is 58.4, so the key spans 46.4 to 70.4. Skipping edge 2 leaves a piano-like gap.
    for (int i : {0, 1, 3}) {
        QRectF black(12 + (i + 1) * 46.4 - 12, keyTop, 24, 40);
        QPainterPath b;
        b.addRoundedRect(black, 4, 4);
        p.fillPath(b, ink);
    }
    // Clipping is turned off so the quaver is not cut to the tile outline.
    p.setClipping(false);

    // The quaver: tilted head, stem and a curved flag.
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::white);
    // The nested save keeps the -22 degree rotation to the note head, centred at (98, 140).
    p.save();
    p.translate(98, 140);
    p.rotate(-22);
    p.drawEllipse(QPointF(0, 0), 30, 21);
    p.restore();
    // The stem spans x 117 to 130 and runs from 44 down to 142, reaching into the head.
    p.drawRoundedRect(QRectF(117, 44, 13, 98), 6, 6);
    QPainterPath flag;
    flag.moveTo(124, 44);
    flag.cubicTo(132, 74, 186, 80, 172, 134);
    flag.cubicTo(170, 110, 150, 98, 126, 96);
    // The second curve returns to (126, 96) on the stem, and closing the path joins it back to
    // (124, 44).
    flag.closeSubpath();
    p.drawPath(flag);
    p.restore();
}

QImage makeIcon()
{
    // The transparent fill keeps the corners outside the rounded tile clear.
    QImage image(256, 256, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    drawLogo(p, QRectF(0, 0, 256, 256));
    return image;
}

QImage makeSplash(const QString& family)
{
    const int w = 1580, h = 650;
    QImage image(w, h, QImage::Format_ARGB32_Premultiplied);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);

    QLinearGradient background(0, 0, w, h);
    background.setColorAt(0, QColor(0xfb, 0xfd, 0xfc));
    background.setColorAt(1, QColor(0xe9, 0xf3, 0xf0));
    p.fillRect(image.rect(), background);

    // A faint stave sweeping behind the name.
    p.setPen(QPen(QColor(0x15, 0x8a, 0x86, 28), 3));
    for (int i = 0; i < 5; ++i) {
        QPainterPath line;
        const qreal y = 190 + i * 34;
        line.moveTo(560, y + 40);
        line.cubicTo(900, y - 30, 1200, y + 70, w + 10, y - 10);
        p.drawPath(line);
    }

    // The logo is drawn after the stave so it covers the lines' left ends.
    drawLogo(p, QRectF(150, 150, 330, 330));

    QFont title(family);
    title.setPixelSize(132);
    title.setWeight(QFont::Bold);
    title.setLetterSpacing(QFont::PercentageSpacing, 97);
    QPainterPath name;
    // Filling the text as a path gives solid ink glyphs with no pen outline; the baseline is y
    // 330.
    name.addText(562, 330, title, QStringLiteral("Quavermint"));
    p.fillPath(name, ink);

    QFont tagline(family);
    tagline.setPixelSize(44);
    p.setFont(tagline);
    p.setPen(slate);
    p.drawText(QPointF(566, 420), QStringLiteral("Play your MIDI keyboard as an instrument"));

    // Accent bar under the tagline.
    QLinearGradient accent(566, 0, 900, 0);
    accent.setColorAt(0, mintLight);
    accent.setColorAt(1, mintDark);
    p.setPen(Qt::NoPen);
    p.setBrush(accent);
    // The bar is 210 wide, but the gradient spans 566 to 900, so only the first part of the ramp
    // shows.
    p.drawRoundedRect(QRectF(566, 458, 210, 10), 5, 5);
    return image;
}

} // namespace

int main(int argc, char** argv)
{
    QGuiApplication app(argc, argv);
    QTextStream err(stderr);
    // Wrong usage exits with 2, apart from the runtime failures that return 1.
    if (argc != 2) {
        err << "usage: quavermint-imagegen <output folder>\n";
        return 2;
    }
    const QString family = QStringLiteral("DejaVu Sans");
    // Checking here stops Qt from quietly substituting another family.
    if (!QFontDatabase::families().contains(family)) {
        err << "the font " << family << " is needed (package fonts-dejavu-core)\n";
        return 1;
    }
    const QDir out(QString::fromLocal8Bit(argv[1]));
    // With `||`, the splash is not made when the icon save fails; the folder itself is never
    // created.
    if (!makeIcon().save(out.filePath(QStringLiteral("quavermint.png")))
        || !makeSplash(family).save(out.filePath(QStringLiteral("splash.png")))) {
        err << "cannot write the images to " << out.absolutePath() << '\n';
        return 1;
    }
    return 0;
}
