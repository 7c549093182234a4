/*
 * Shows a laid-out Document in a modal preview and lets it be printed or saved as PDF, all through
 * paintAll, so the three outputs look the same. The constructor sets up one high-resolution
 * printer that serves both the preview and real printing, and the preview gets its pages through
 * paintRequested. print() runs the print dialog on that printer and paints only the chosen range;
 * saveAsPdf() asks for a path and hands the document to writePdf. The dialog keeps only a
 * reference to the document, so the caller's Document must outlive it.
 */
#include "platform/report/PreviewDialog.h"

#include "platform/FileDialogs.h"
#include "platform/MessageService.h"
#include "platform/report/Painter.h"

#include <QFileInfo>
#include <QHBoxLayout>
#include <QPainter>
#include <QPrintDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

namespace report {

namespace {
constexpr int TitleBarRoom = 40;
}

// The printer is prepared before the preview widget is built on it, so the preview already shows
// the document's paper and orientation.
PreviewDialog::PreviewDialog(const Document &doc, QWidget *parent)
    : QDialog(parent), m_doc(doc), m_printer(std::make_unique<QPrinter>(QPrinter::HighResolution))
{
    setObjectName(QStringLiteral("ReportPreview"));
    setWindowTitle(doc.title);
    setLayoutDirection(Qt::RightToLeft);
    setModal(true);
    preparePrinter(*m_printer, doc);

    m_preview = new QPrintPreviewWidget(m_printer.get(), this);
    // The pages themselves are laid out for paper, not for the window's direction.
    m_preview->setLayoutDirection(Qt::LeftToRight);
    // Called whenever the preview needs its pages; every page is painted each time, and the
    // painter begun on the preview's printer ends when the lambda returns.
    connect(m_preview, &QPrintPreviewWidget::paintRequested, this, [this](QPrinter *printer) {
        QPainter painter(printer);
        paintAll(painter, *printer, m_doc, printer->resolution());
    });

    m_print = new QPushButton(QStringLiteral("چاپ"), this);
    m_pdf = new QPushButton(QStringLiteral("ذخيره به صورت PDF"), this);
    m_close = new QPushButton(QStringLiteral("بستن"), this);
    m_print->setObjectName(QStringLiteral("print"));
    m_pdf->setObjectName(QStringLiteral("pdf"));
    m_close->setObjectName(QStringLiteral("close"));
    // No button takes over Enter as the dialog's default button.
    for (QPushButton *b : {m_print, m_pdf, m_close})
        b->setAutoDefault(false);
    connect(m_print, &QPushButton::clicked, this, &PreviewDialog::print);
    connect(m_pdf, &QPushButton::clicked, this, &PreviewDialog::saveAsPdf);
    connect(m_close, &QPushButton::clicked, this, &QDialog::reject);

    auto *buttons = new QHBoxLayout;
    buttons->addWidget(m_print);
    buttons->addWidget(m_pdf);
    // The stretch keeps print and PDF together at the start of the row and pushes close to its far
    // end.
    buttons->addStretch();
    buttons->addWidget(m_close);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(buttons);
    layout->addWidget(m_preview, 1);
    // A portrait page wants more height than a small screen has; the window keeps inside the
    // screen (with room for its title bar) and the page scrolls instead.
    QSize wanted = doc.landscape ? QSize(1100, 800) : QSize(800, 900);
    // The parent's screen is used when there is one, otherwise the dialog's own; only the height
    // loses TitleBarRoom.
    if (const QScreen *s = parent ? parent->screen() : screen())
        wanted = wanted.boundedTo(s->availableGeometry().size() - QSize(0, TitleBarRoom));
    resize(wanted);
    m_preview->fitToWidth();
}

PreviewDialog::~PreviewDialog() = default;

void PreviewDialog::print()
{
    QPrintDialog dialog(m_printer.get(), this);
    // Pages are numbered from 1 in the dialog; chosenPages turns the typed range into indexes from
    // 0.
    dialog.setMinMax(1, int(m_doc.pages.size()));
    if (dialog.exec() != QDialog::Accepted)
        return;
    // Applied again after the dialog, so paper, orientation and full-page mode are the document's
    // whatever was chosen there.
    preparePrinter(*m_printer, m_doc);
    QPainter painter;
    if (!painter.begin(m_printer.get())) {
        msg::show(this, QStringLiteral("چاپگر آماده نيست"), QStringLiteral("پيام خطا"),
                  msg::Buttons::Ok, msg::Icon::Critical);
        return;
    }
    const auto [first, last] = chosenPages(*m_printer, int(m_doc.pages.size()));
    paintAll(painter, *m_printer, m_doc, m_printer->resolution(), first, last);
    painter.end();
}

void PreviewDialog::saveAsPdf()
{
    // The suggested name comes from the report file's name, so "r7.rpt" offers "r7.pdf".
    QString path = platform::dialogs::chooseSaveFile(this, QStringLiteral("ذخيره به صورت PDF"),
                                                     QStringLiteral("PDF (*.pdf)"),
                                                     QFileInfo(m_doc.fileName).completeBaseName() + QStringLiteral(".pdf"));
    if (path.isEmpty())
        return;
    // The check ignores case, so "out.PDF" is kept as it is, while "out" becomes "out.pdf".
    if (!path.endsWith(QStringLiteral(".pdf"), Qt::CaseInsensitive))
        path += QStringLiteral(".pdf");
    if (!writePdf(m_doc, path))
        msg::show(this, QStringLiteral("فايل PDF ساخته نشد") + u'\n' + msg::name(path), QStringLiteral("پيام خطا"),
                  msg::Buttons::Ok, msg::Icon::Critical);
}

} // namespace report
