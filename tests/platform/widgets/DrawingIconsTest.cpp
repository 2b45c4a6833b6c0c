// The program's drawings are drawn by its own small engine instead of Qt's
// SVG icon plugin: they must look exactly as that plugin draws them, in each
// state a button shows, and a drawing that cannot be read draws nothing.
#include "platform/widgets/DrawingIcons.h"

#include <gtest/gtest.h>

#include <QIcon>
#include <QImage>

TEST(DrawingIcons, DrawnAsQtsOwnSvgIconsInEveryState)
{
    for (const QString path : {QStringLiteral(":/toolbar/add.svg"), QStringLiteral(":/pellicor.svg"),
                               QStringLiteral(":/splash.svg"), QStringLiteral(":/arrow-up.svg")}) {
        const QIcon qts(path);
        if (qts.pixmap(20, 20).isNull())
            GTEST_SKIP() << "Qt's SVG icon plugin is not installed";
        const QIcon ours = plat::drawingIcon(path);
        for (const QSize size : {QSize(20, 20), QSize(89, 113), QSize(64, 32)})
            for (const QIcon::Mode mode : {QIcon::Normal, QIcon::Disabled, QIcon::Active, QIcon::Selected}) {
                const QImage drawn = ours.pixmap(size, mode).toImage();
                EXPECT_FALSE(drawn.isNull()) << path.toStdString();
                EXPECT_EQ(drawn, qts.pixmap(size, mode).toImage())
                    << path.toStdString() << " " << size.width() << "x" << size.height() << " mode " << mode;
                EXPECT_EQ(ours.actualSize(size, mode), qts.actualSize(size, mode)) << path.toStdString();
            }
        EXPECT_EQ(plat::drawingPixmap(path, QSize(89, 113)).toImage(), qts.pixmap(89, 113).toImage());
    }
}

TEST(DrawingIcons, AnUnreadableDrawingDrawsNothing)
{
    EXPECT_TRUE(plat::drawingPixmap(QStringLiteral(":/no-such-drawing.svg"), QSize(20, 20)).isNull());
    EXPECT_TRUE(plat::drawingIcon(QStringLiteral(":/no-such-drawing.svg")).pixmap(20, 20).isNull());
    EXPECT_TRUE(plat::drawingPixmap(QStringLiteral(":/pellicor.svg"), QSize(0, 0)).isNull());
}
