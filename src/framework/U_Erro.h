#pragma once
// The error window: every exception that reaches the event guard inside the
// module's windows is shown here once DBSync installed Translate. The raw
// message becomes a user text through the database's error package; the
// user can copy both texts for support.
#include <QDialog>
#include <QString>
#include <exception>

class QAction;
class QLabel;
class QMenu;
class QPlainTextEdit;
class QPushButton;

class TF_Erro : public QDialog
{
    Q_OBJECT

public:
    explicit TF_Erro(QWidget *parent = nullptr);
    // The application's exception handler.
    void Translate(const std::exception &e);

    void SpeedButton1Click();
    void Copiarinformaestcnicas1Click();

    // The text the copy puts on the clipboard.
    QString InformacoesTecnicas() const;
    const QString &MensagemTecnica() const { return sMensagemTecnica; }

    QPlainTextEdit *Memo1 = nullptr;
    QPushButton *SpeedButton1 = nullptr;
    QLabel *Image1 = nullptr;
    QLabel *Image2 = nullptr;
    QMenu *PopupMenu1 = nullptr;
    QAction *Copiarinformaestcnicas1 = nullptr;
    QAction *Fechar1 = nullptr;

protected:
    void changeEvent(QEvent *event) override;

private:
    void retranslate();
    // The package's text for the message; the message itself when nothing can
    // be asked (no connection, a failed transaction) or the query fails.

    QString sMensagemTecnica;
};

extern TF_Erro *F_Erro;
