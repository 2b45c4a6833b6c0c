/*
 * Builds two menus of exclusive choices, the projection screen and the cross-fade length, and
 * reads the choices back. The settings are the only state they share: addChoice writes a key when
 * an entry is triggered, and chosenProjectionScreen and chosenFadeLength read it afresh at each
 * call. Stored values are checked on reading, against the connected screens or the list of
 * lengths, and one that no longer fits gives way to a default.
 */
#include "windows/main/ProjectionMenus.h"

#include <QActionGroup>
#include <QGuiApplication>
#include <QMenu>
#include <QScreen>
#include <QSettings>
#include <algorithm>

#include "platform/app/Application.h"

namespace {

const char* const kScreenKey = "projectionScreen";
const char* const kFadeLengthKey = "crossfadeMs";
// Must stay one of kFadeLengthsMs: otherwise the fallback of chosenFadeLength would match no
// entry, and the menu would open with nothing checked.
constexpr int kDefaultFadeMs = 500;
constexpr int kFadeLengthsMs[] = {250, 500, 1000, 1500, 2000, 3000};

// A screen is remembered by the name the system gives it, which stays when
// screens are plugged in another order; by its place too when it has none,
// or when another screen has the same name (some systems name them all alike).
QString screenKey(const QList<QScreen*>& screens, int index)
{
    const QString name = screens[index]->name();
    const auto sameName =
        std::count_if(screens.begin(), screens.end(), [&](const QScreen* s) { return s->name() == name; });
    // Two screens both named "A" give "A#1" and "A#2"; a second screen without a name gives "#2".
    return name.isEmpty() || sameName > 1 ? QStringLiteral("%1#%2").arg(name).arg(index + 1) : name;
}

QString screenCaption(const QScreen* screen, int index)
{
    const QSize size = screen->geometry().size();
    QString caption = QStringLiteral("%1 — %2 × %3").arg(index + 1).arg(size.width()).arg(size.height());
    if (!screen->name().isEmpty())
        caption += QStringLiteral(" (%1)").arg(screen->name());
    return caption;
}

// One checkable entry per choice, the remembered one checked; choosing one remembers it.
QAction* addChoice(QMenu* menu, QActionGroup* group, const QString& caption, const QVariant& value,
                   const QVariant& remembered, const char* key)
{
    QAction* entry = menu->addAction(caption);
    entry->setCheckable(true);
    entry->setData(value);
    entry->setChecked(value == remembered);
    group->addAction(entry);
    // Checking an entry from code does not emit triggered, so only the user's choice is written.
    // The lambda keeps the bare pointer, so key must be a constant that lives as long as the
    // program.
    QObject::connect(entry, &QAction::triggered, menu, [key, value] { plat::options().setValue(key, value); });
    return entry;
}

void listScreens(QMenu* menu)
{
    menu->clear();
    // Clearing the menu deletes its entries but not their group, which is a child of the menu;
    // without this, one more group would pile up each time a screen comes or goes.
    for (QActionGroup* old : menu->findChildren<QActionGroup*>())
        delete old;
    auto* group = new QActionGroup(menu);
    const QString remembered = plat::options().value(kScreenKey).toString();
    QAction* mainWindows =
        addChoice(menu, group, QStringLiteral("Celui de la fenêtre principale"), QString(), remembered, kScreenKey);
    const QList<QScreen*> screens = QGuiApplication::screens();
    for (int i = 0; i < screens.size(); ++i)
        addChoice(menu, group, screenCaption(screens[i], i), screenKey(screens, i), remembered, kScreenKey);
    // The setting is left as it is, so the remembered screen is checked again once it is plugged
    // back in.
    if (!group->checkedAction())
        mainWindows->setChecked(true); // the screen remembered is not connected
}

} // namespace

void fillProjectionScreenMenu(QMenu* menu)
{
    listScreens(menu);
    QObject::connect(qApp, &QGuiApplication::screenAdded, menu, [menu] { listScreens(menu); });
    QObject::connect(qApp, &QGuiApplication::screenRemoved, menu, [menu] { listScreens(menu); });
}

QScreen* chosenProjectionScreen()
{
    const QString remembered = plat::options().value(kScreenKey).toString();
    const QList<QScreen*> screens = QGuiApplication::screens();
    // Keys are worked out again from the screens connected now, with the function that filled the
    // menu, so both agree on which screen matches.
    for (int i = 0; i < screens.size(); ++i)
        if (!remembered.isEmpty() && screenKey(screens, i) == remembered)
            return screens[i];
    return nullptr;
}

void fillFadeLengthMenu(QMenu* menu)
{
    auto* group = new QActionGroup(menu);
    // An int, like the values of the entries, and already brought back to an allowed length, so
    // one entry is always checked.
    const QVariant remembered = static_cast<int>(chosenFadeLength().count());
    // 250 is shown as "0,25 s" and 1000 as "1 s".
    for (const int ms : kFadeLengthsMs)
        addChoice(menu, group, QLocale(QLocale::French).toString(ms / 1000.0) + QStringLiteral(" s"), ms, remembered,
                  kFadeLengthKey);
}

std::chrono::milliseconds chosenFadeLength()
{
    // A stored 700 is not in the list and gives 500; text that is no number reads as 0 and gives
    // 500 too.
    const int ms = plat::options().value(kFadeLengthKey, kDefaultFadeMs).toInt();
    for (const int allowed : kFadeLengthsMs)
        if (ms == allowed)
            return std::chrono::milliseconds(ms);
    return std::chrono::milliseconds(kDefaultFadeMs);
}
