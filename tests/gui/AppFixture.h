#pragma once
// The main window with its editor, as start-up builds them, for window tests.
#include <QTemporaryDir>
#include <QFile>
#include <QLineEdit>
#include <gtest/gtest.h>

#include "Seam.h"
#include "platform/NumberField.h"
#include "platform/Text.h"
#include "shell/Main.h"
#include "show/Unit1.h"

struct AppFixture : ::testing::Test {
    Seam seam;
    QTemporaryDir dir;
    TMainForm main;
    TPlanche* planche = new TPlanche;

    AppFixture()
    {
        main.setWindows({planche, nullptr, nullptr, nullptr, nullptr});
        main.resize(1024, 700);
        main.show();
    }
    ~AppFixture() override
    {
        doc().setModified(false); // closing must not ask
        main.hide();
    }

    show::ShowDocument& doc() { return planche->document(); }
    const show::ShowDocument& doc() const { return planche->document(); }
    // Stores a screen with this delay, which the next empty screen then shows.
    void storeDelay(int delay)
    {
        planche->Edit2->setText(QStringLiteral("x.bmp"));
        planche->SpinEdit1->setValue(delay);
        planche->EcritFiche();
    }

    QString path(const QString& name) const { return dir.filePath(name); }

    static void write(const QString& file, const std::string& bytes)
    {
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes.data(), static_cast<qint64>(bytes.size()));
    }
    static std::string read(const QString& file)
    {
        QFile f(file);
        if (!f.open(QIODevice::ReadOnly))
            return "<missing>";
        return f.readAll().toStdString();
    }
    std::string fixture(const char* name) const { return std::string(PELLICOR_FIXTURES) + "/" + name; }

    // Loads a show whose screen n has the picture pictures[n], the title "t<n>" and delay 1.
    void loadShow(const std::vector<std::string>& pictures, const std::string& sound = "")
    {
        std::string file;
        for (size_t n = 0; n < pictures.size(); ++n)
            file += block(static_cast<int>(n), "t" + std::to_string(n), pictures[n], sound, "1");
        write(path("s.shw"), file);
        planche->Charge(path("s.shw"));
    }

    // The six lines of a block, as the editor writes them.
    static std::string block(int n, const std::string& title, const std::string& picture, const std::string& sound,
                             const std::string& delay)
    {
        return show::openTag(n) + "\r\nTITLE " + title + "\r\nPICTURE " + picture + "\r\nSOUND " + sound +
               "\r\nDELAY " + delay + "\r\n" + show::closeTag(n) + "\r\n";
    }
};
