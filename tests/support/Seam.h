#pragma once
// The test side of the modal seam: scripted answers to message boxes, file
// dialogs and modal windows, and a log of every message shown.
#include <QDialog>
#include <deque>
#include <functional>
#include <optional>
#include <stdexcept>
#include <vector>

#include "platform/app/Modal.h"

struct Seam : plat::Answerer {
    std::vector<plat::MessageRequest> messages; // every box shown, in order
    std::deque<plat::Answer> answers;           // next answers to boxes
    std::deque<std::optional<QString>> files;   // next answers to file dialogs
    std::vector<plat::FileRequest> fileRequests;
    std::deque<QString> fileEntries;                  // types-list entries left selected; none: the one asked
    std::deque<std::function<void(QDialog*)>> modals; // next users of modal windows
    std::vector<QDialog*> modalsShown;
    std::optional<int> cancelProgressAfter; // steps after which "Annuler" is pressed
    int progressSteps = 0;

    Seam() { plat::setAnswerer(this); }
    ~Seam() override { plat::setAnswerer(nullptr); }

    plat::Answer onMessage(const plat::MessageRequest& r) override
    {
        messages.push_back(r);
        if (answers.empty())
            return r.escapeButton; // like pressing Esc
        const auto a = answers.front();
        answers.pop_front();
        return a;
    }
    std::optional<QString> onFile(const plat::FileRequest& r) override
    {
        fileRequests.push_back(r);
        if (files.empty())
            return std::nullopt;
        auto f = files.front();
        files.pop_front();
        return f;
    }
    QString onFileEntry(const plat::FileRequest& r) override
    {
        if (fileEntries.empty())
            return r.entry;
        auto e = fileEntries.front();
        fileEntries.pop_front();
        return e;
    }
    void onModal(QDialog* w) override
    {
        modalsShown.push_back(w);
        if (modals.empty())
            return; // closed at once, as with its close box
        auto f = std::move(modals.front());
        modals.pop_front();
        f(w);
    }

    bool onProgress(const QString&) override
    {
        ++progressSteps;
        return !cancelProgressAfter || progressSteps <= *cancelProgressAfter;
    }

    // Texts of the error boxes shown, without their final period.
    std::vector<QString> errors() const
    {
        std::vector<QString> out;
        for (const auto& m : messages)
            if (m.kind == plat::MsgKind::Error)
                out.push_back(m.text.chopped(1));
        return out;
    }
};
