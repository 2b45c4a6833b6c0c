// The program's windows as start-up makes them, and as the program's end
// takes them apart.
#include "startup/ProgramWindows.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QEventLoop>
#include <QLineEdit>
#include <QTimer>
#include <memory>

#include "platform/widgets/NumberField.h"
#include "tests/support/Controls.h"
#include "tests/support/Seam.h"
#include "windows/editor/ScreenEditor.h"

// The program ends with the focus in a field (start-up ended at once, the
// end of a desktop session): the fields go after the main window's commands,
// and the focus leaving them must reach nothing of a window half taken apart.
// Destroyed while shown, or closed first and destroyed before the window
// system has said that no window is active any more, as quitting does.
TEST(ProgramWindowsEnd, WithTheFocusInAField)
{
    Seam seam;
    for (const bool delayField : {false, true})
        for (const bool closedFirst : {false, true}) {
            SCOPED_TRACE(testing::Message() << "delay field " << delayField << ", closed first " << closedFirst);
            auto windows = startProgram();
            QEventLoop loop;
            QTimer::singleShot(0, &loop, &QEventLoop::quit);
            loop.exec();
            QWidget* field = delayField
                                 ? static_cast<QWidget*>(control<plat::NumberField>(windows->editor, "delaySpin"))
                                 : control<QLineEdit>(windows->editor, "titleEdit");
            field->setFocus();
            ASSERT_EQ(QApplication::activeWindow(), &windows->mainWindow);
            ASSERT_TRUE(field->hasFocus());
            if (closedFirst)
                windows->mainWindow.close();
            windows.reset();
            EXPECT_EQ(QApplication::focusWidget(), nullptr);
        }
}
