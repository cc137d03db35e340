#pragma once
// The module's own PDF viewer (Qt Pdf), for a machine whose desktop has no
// program for PDF files: the document page after page at the window's
// width, with the suite's toolbar strip and its "Sair".
#include "platform/Forms.h"

class QPdfDocument;
class QPdfView;
class QToolButton;

class TPdfViewer : public TForm
{
    Q_OBJECT

public:
    explicit TPdfViewer(QWidget *owner = nullptr);
    ~TPdfViewer() override;

    // Loads the file; false when it is no readable PDF.
    bool Load(const QString &path);
    int PageCount() const;

    TToolBarStrip ToolBar;
    QToolButton *B_Sair;
    QPdfView *Viewer;

protected:
    void changeEvent(QEvent *event) override;

private:
    void retranslate();

    QPdfDocument *m_document;
    QString m_path;
};

// Shows the PDF modally in the module's viewer; false when it cannot be read.
bool ShowPdfInViewer(const QString &path);
