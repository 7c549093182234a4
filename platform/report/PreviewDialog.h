// The report preview: a modal window around the page preview with print, save as PDF and close.
#pragma once

#include "platform/report/Layout.h"

#include <QDialog>

#include <memory>

class QPrinter;
class QPrintPreviewWidget;
class QPushButton;

namespace report {

class PreviewDialog : public QDialog {
    Q_OBJECT
public:
    PreviewDialog(const Document &doc, QWidget *parent = nullptr);
    ~PreviewDialog() override;

    QPrintPreviewWidget *preview() const { return m_preview; }
    QPushButton *printButton() const { return m_print; }
    QPushButton *pdfButton() const { return m_pdf; }
    QPushButton *closeButton() const { return m_close; }

private:
    void print();
    void saveAsPdf();

    const Document &m_doc;
    std::unique_ptr<QPrinter> m_printer;
    QPrintPreviewWidget *m_preview = nullptr;
    QPushButton *m_print = nullptr;
    QPushButton *m_pdf = nullptr;
    QPushButton *m_close = nullptr;
};

} // namespace report
