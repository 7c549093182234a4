// Command buttons drawn as a picture: a small symbol beside a Persian word (save with a green
// tick, back with a green arrow, delete with a red cross).
#pragma once

#include <QString>

class QPushButton;
class QWidget;

namespace ui {

enum class Picture { Tick, BackArrow, Cross };

// A button showing `word` beside the symbol; the word is part of the picture, so the
// button's accessible name carries it as well.
QPushButton *pictureButton(Picture symbol, const QString &word, QWidget *parent);

} // namespace ui
