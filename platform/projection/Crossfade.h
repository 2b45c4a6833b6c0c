#pragma once
// The cross-fade between two screens of a window: a child that covers its
// parent exactly and shows the old screen melting into the new one, then
// hides itself.
//
// The cover paints both screens itself, opaque: while it shows, nothing
// beneath it is repainted, and one frame is one pass that mixes the two
// snapshots straight into the window's surface (the same cost order as
// drawing one full-screen picture).
#include <QElapsedTimer>
#include <QImage>
#include <QTimer>
#include <QWidget>
#include <chrono>
#include <optional>

namespace plat {

class FadeCover : public QWidget {
    Q_OBJECT
public:
    // Covers `parent` (never null) for as long as a fade runs; clicks go
    // through it to the parent, and it never takes the focus.
    explicit FadeCover(QWidget* parent);

    // `oldScreen` is how the parent looked before its new screen (for
    // instance `parent->grab()`, taken before the change): the new screen
    // must already be set in the parent, the cover takes its own snapshot of
    // it here. Called during a fade, the fade starts again from
    // `oldScreen`, which a grab of the parent makes the look of that moment.
    // A null snapshot, a duration of zero or a hidden parent shows the new
    // screen at once.
    void start(const QImage& oldScreen, std::chrono::milliseconds duration);
    // The same, the old screen taken by takeOldScreen() before the change:
    // how the parent looked then, a fade under way included. The snapshots
    // are drawn into images kept from one fade to the next, since touching a
    // new full-screen image the first time costs more than drawing it.
    void takeOldScreen();
    void start(std::chrono::milliseconds duration);
    // Frees the images kept, once no fade is to come soon.
    void dropSnapshots();
    // Shows the new screen at once; harmless when no fade runs.
    void finish();
    bool running() const { return running_; }
    // How much of the fade is done, from 0 (the old screen) to 1 (the new one).
    double progress() const;
    // Holds a running fade at `fraction` of its way, its clock stopped, until
    // finish() or start(): how tests see one moment without waiting.
    void showAt(double fraction);

signals:
    // The fade ended, by its time or by finish().
    void finished();

protected:
    void paintEvent(QPaintEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void nextFrame();
    // The old screen's share of the mix, out of kFullWeight.
    int oldWeight() const;
    bool mixIntoSurface(QPainter& painter, const QRegion& region, int oldWeight) const;
    // The parent as it looks now, drawn into `into`, reused when it can be.
    void renderParent(QImage& into) const;

    QImage old_;
    QImage new_;
    QImage spare_; // where the next old screen is drawn, while old_ may still be shown
    std::chrono::milliseconds duration_{0};
    QElapsedTimer clock_;
    QTimer frames_;
    std::optional<double> heldAt_;
    bool running_ = false;
};

} // namespace plat
