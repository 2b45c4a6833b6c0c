/*
 * Sets the Qt application up in French, with its fonts and style, and turns errors thrown while an
 * event is handled into message boxes. Qt hands events to notify, which runs them inside guarded,
 * so that the event loop goes on after an error.
 */
#include "platform/app/Application.h"

#include <QLibraryInfo>
#include <QLocale>
#include <QStyle>
#include <QStyleFactory>
#include <new>

#include "core/cli/ProgramName.h"
#include "core/text/Error.h"
#include "platform/app/Fonts.h"
#include "platform/app/Modal.h"
#include "platform/app/ProgramStyle.h"
#include "platform/app/Text.h"

namespace plat {

Application::Application(int& argc, char** argv) : QApplication(argc, argv)
{
    installFontSubstitutes();
    // The same style again, by its name, so that the one the desktop or -style
    // chose is kept.
    if (QStyle* base = QStyleFactory::create(style()->objectName()))
        setStyle(styleWithIconsOnDemand(base));
    // The program is French throughout, Qt's own file dialogs and context
    // menus included, whatever the desktop's language.
    QLocale::setDefault(QLocale(QLocale::French, QLocale::France));
    // The translator is a member because Qt keeps only a pointer to it once it is installed.
    if (qtTexts_.load(QLocale(QLocale::French), QStringLiteral("qtbase"), QStringLiteral("_"),
                      QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        installTranslator(&qtTexts_);
}

// The cast also gives null when the running application object is of another class.
Application* Application::current() { return dynamic_cast<Application*>(QCoreApplication::instance()); }

cli::ToolkitOptions toolkitOptions()
{
    // For Qt, the options of the first list are followed by a value and those of the second stand
    // alone.
    return {{"-platform", "-platformpluginpath", "-platformtheme", "-plugin", "-qwindowgeometry", "-qwindowicon",
             "-qwindowtitle", "-session", "-style", "-stylesheet", "-display", "-name", "-title", "-geometry"},
            {"-reverse", "-widgetcount", "-nograb", "-dograb", "-sync"}};
}

void guarded(const std::function<void()>& fn)
{
    // The order counts: bad_alloc is itself a std::exception and would lose its own message if it
    // came after it.
    try {
        fn();
    } catch (const text::Error& e) {
        showError(toQ(e.what()));
    } catch (const std::bad_alloc&) {
        showError(QStringLiteral("Mémoire insuffisante"));
    } catch (const std::exception& e) {
        showError(QString::fromLocal8Bit(e.what()));
    }
}

bool Application::notify(QObject* receiver, QEvent* event)
{
    // Stays false when the handler throws, so Qt takes the event as not handled.
    bool result = false;
    guarded([&] { result = QApplication::notify(receiver, event); });
    return result;
}

QSettings options() { return QSettings(QLatin1String(program::kName), QLatin1String(program::kName)); }

} // namespace plat
