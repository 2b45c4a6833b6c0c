// The program's style hands out the desktop style's own standard icons, read
// only when drawn: an icon that came out empty or different would show in
// every message box and in the menu bar's overflow button.
#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QProxyStyle>
#include <QStyle>
#include <QStyleOption>

TEST(ProgramStyle, StandardIconsAreTheDesktopStylesOwn)
{
    const auto* style = qobject_cast<QProxyStyle*>(QApplication::style());
    ASSERT_NE(style, nullptr);
    for (const QStyle::StandardPixmap which : {QStyle::SP_MessageBoxWarning, QStyle::SP_MessageBoxQuestion,
                                               QStyle::SP_ToolBarHorizontalExtensionButton, QStyle::SP_ArrowLeft}) {
        const QImage shown = style->standardIcon(which).pixmap(32, 32).toImage();
        const QImage own = style->baseStyle()->standardIcon(which).pixmap(32, 32).toImage();
        EXPECT_FALSE(shown.isNull()) << which;
        EXPECT_EQ(shown, own) << which;
    }
}

TEST(ProgramStyle, ArrowsKeepTheirDirection)
{
    const auto* style = qobject_cast<QProxyStyle*>(QApplication::style());
    ASSERT_NE(style, nullptr);
    QStyleOption rightToLeft;
    rightToLeft.direction = Qt::RightToLeft;
    const QImage shown = style->standardIcon(QStyle::SP_ArrowBack, &rightToLeft).pixmap(32, 32).toImage();
    const QImage own = style->baseStyle()->standardIcon(QStyle::SP_ArrowBack, &rightToLeft).pixmap(32, 32).toImage();
    EXPECT_EQ(shown, own);
}
