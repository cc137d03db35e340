/*
 * Shows a PDF in a modal window with a scrolling view of all its pages, fitted to the width.
 * ShowPdfInViewer creates the window, loads the file and runs the window only if the load
 * succeeds. The document object feeds both the view and the page count, and the captions are set
 * in one place so that they can be renewed when the language changes.
 */
#include "platform/PdfViewer.h"

#include <QAction>
#include <QEvent>
#include <QFileInfo>
#include <QPdfDocument>
#include <QPdfView>
#include <QToolButton>
#include <QVBoxLayout>

TPdfViewer::TPdfViewer(QWidget *owner)
    : TForm(owner), ToolBar(*this), m_document(new QPdfDocument(this))
{
    setObjectName(QStringLiteral("F_PdfViewer"));
    // Created without texts; retranslate fills them in, so it must run after the button exists.
    B_Sair = ToolBar.AddButton(QStringLiteral("B_Sair"), QString(), QString());
    connect(B_Sair, &QToolButton::clicked, this, Guard([this] { Close(); }));
    Viewer = new QPdfView(Client());
    Viewer->setObjectName(QStringLiteral("Viewer"));
    Viewer->setDocument(m_document);
    Viewer->setPageMode(QPdfView::PageMode::MultiPage);
    Viewer->setZoomMode(QPdfView::ZoomMode::FitToWidth);
    auto *layout = new QVBoxLayout(Client());
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(Viewer);
    auto *sair = new QAction(this);
    sair->setShortcut(Qt::Key_Escape);
    connect(sair, &QAction::triggered, this, Guard([this] { Close(); }));
    // The Escape shortcut works only once the action belongs to a widget, here the form itself.
    addAction(sair);
    retranslate();
}

TPdfViewer::~TPdfViewer()
{
    // The view must not paint a document that goes before it.
    Viewer->setDocument(nullptr);
}

// The path is kept even when loading fails, so the caption names the file in either case. A
// document that opens but has no pages counts as a failure.
bool TPdfViewer::Load(const QString &path)
{
    m_path = path;
    const bool loaded = m_document->load(path) == QPdfDocument::Error::None && m_document->pageCount() > 0;
    retranslate();
    return loaded;
}

int TPdfViewer::PageCount() const
{
    return m_document->pageCount();
}

void TPdfViewer::changeEvent(QEvent *event)
{
    // The button and caption texts were fixed when they were set, so a new language needs them set
    // again.
    if (event->type() == QEvent::LanguageChange)
        retranslate();
    TForm::changeEvent(event);
}

void TPdfViewer::retranslate()
{
    const QString arquivo = QFileInfo(m_path).fileName();
    // Before a path is set the caption is the bare title; for "/tmp/nota.pdf" the title is
    // followed by " - nota.pdf".
    SetCaption(arquivo.isEmpty() ? tr("Visualização") : tr("Visualização") + QStringLiteral(" - ") + arquivo);
    B_Sair->setText(tr("&Sair"));
    B_Sair->setToolTip(tr("Fechar a janela"));
}

// False means that no window was shown, so the caller can still react. The viewer is a local
// object and goes, with its document, when the function returns.
bool ShowPdfInViewer(const QString &path)
{
    TPdfViewer viewer;
    if (!viewer.Load(path))
        return false;
    // Maximised as the report preview; the modal run shows it.
    viewer.setWindowState(Qt::WindowMaximized);
    DialogService::Instance().ExecModal(viewer);
    return true;
}
