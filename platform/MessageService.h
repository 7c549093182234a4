// The one way the program shows a message box, so that tests can answer it and read what was shown.
#pragma once

#include <QList>
#include <QString>

class QWidget;

namespace msg {

enum class Icon { None, Information, Warning, Critical, Question };
enum class Buttons { Ok, OkCancel };
enum class Answer { Ok, Cancel };

struct Shown {
    QString text;  // as the user reads it: names without the marks that isolate them
    QString title;
    Icon icon = Icon::None;
    Buttons buttons = Buttons::Ok;
    bool rightAligned = false;
    bool leftToRight = false;
    QString laidOut; // as the box was given it: names isolated, each line's direction fixed
};

// A name inside a message: a file's name, a path, a table or a column. It is wrapped in a
// first-strong isolate (U+2068 ... U+2069), so that it keeps its own order inside the
// right-to-left text and the punctuation written after it stays on its side. A message's
// own words are never touched; only what is passed through here is isolated.
QString name(const QString &text);

// Shows a modal message box with the text and title exactly as given (leading blanks kept).
// Every line is laid out right to left, whatever its first letter; the characters are shown
// as they stand. Closing the box any other way than OK counts as Cancel.
Answer show(QWidget *parent, const QString &text, const QString &title,
            Buttons buttons = Buttons::Ok, Icon icon = Icon::None, bool rightAligned = false);

// The same box laid out left to right, for a text stored in visual order (its words already
// placed for display), which a right-to-left box would scramble. OK only, no icon.
Answer showLeftToRight(QWidget *parent, const QString &text, const QString &title);

inline bool confirm(QWidget *parent, const QString &text, const QString &title,
                    Icon icon = Icon::None, bool rightAligned = false)
{
    return show(parent, text, title, Buttons::OkCancel, icon, rightAligned) == Answer::Ok;
}

// Test seam: while scripted, no box is shown and every box is recorded; each OK/Cancel box
// takes the next queued answer (OK when the queue is empty); OK-only boxes take none.
namespace script {
void begin();                  // scripted from now on, queue and record emptied
void end();                    // real boxes again
bool active();
void answer(Answer next);      // queue one answer
QList<Shown> shown();          // every box since begin(), in order
Shown last();                  // the latest box (empty when none)
void clearShown();
// Called on each scripted box after it is recorded (a test can act while the box is "open").
void onShow(void (*hook)(const Shown &));
} // namespace script

} // namespace msg
