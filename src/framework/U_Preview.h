#pragma once
// The preview of every report of the module: maximised, the generated pages
// with page navigation, page box, zoom list and print. Pages are generated
// once by Execute; paging and zooming replay them.
#include "platform/Forms.h"

class QComboBox;
class QLabel;
class QMenu;
class QAction;
class QToolButton;
class TNumEdit;
class TReport;
class TReportViewer;

class TF_Preview : public TForm
{
    Q_OBJECT

public:
    explicit TF_Preview(QWidget *owner = nullptr);

    // Attaches the report, generates its pages and shows the window modally.
    void Execute(TReport &report);

    TReportViewer *ppViewer1;
    QLabel *L_Status;
    QToolButton *B_Sair;
    QToolButton *B_Imprime;
    QToolButton *B_Primeira;
    QToolButton *B_Anterior;
    QToolButton *B_Proxima;
    QToolButton *B_Ultima;
    QLabel *Label1;  // "Paginação"
    TNumEdit *NumEdit1;
    QLabel *Label2;  // "Zoom"
    QComboBox *AdrockComboBox1;
    QMenu *PopupMenu1;
    QAction *Imprime1;
    QAction *Iraparapagina1;
    QAction *Zoom1;
    QAction *Sair1;
    bool Executed = false;

    void FormShow() override;
    void NumEdit1Enter();
    void NumEdit1Exit();
    void AdrockComboBox1Change();
    void B_ImprimeClick();
    void B_SairClick();
    // The page box's keys; true when the key was handled.
    bool NumEdit1KeyDown(int key, Qt::KeyboardModifiers modifiers);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void viewerPageChange();
};

extern TF_Preview *F_Preview;

// A preview window of the application's for the report, released afterwards
// (also when the preview fails).
void MostraPreview(TReport &report);
// Makes the preview the "Screen" device of every report.
void InstalaPreviewRelatorios();
