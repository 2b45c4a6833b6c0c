#pragma once
#include <QWidget>

// The splash window shown while the program starts.
class TSplash : public QWidget {
    Q_OBJECT
public:
    explicit TSplash(QWidget* parent = nullptr);
};
