#pragma once
// The demo's stand-in of the point-of-sale module's document screen: the
// demo coupons, the console's coupon operations on the chosen one (send,
// consult, resolve, re-send, discard, cancel, void, print, preview,
// e-mail, XML, the manager's status) and the memo ("fita") they write on.
// Like the point of sale, it keeps one console that is never shown, gives
// it the shared connection and sets the session of the coupon's company
// and point of sale before each operation. A coupon of model 59 goes
// through the SAT operations.
#include <QDialog>
#include <QSqlDatabase>

#include <functional>

class QPushButton;
class QSqlQueryModel;
class QTableView;
class QTextEdit;
class TF_eDoc;

class TPontoDeVendaDemo : public QDialog
{
public:
    explicit TPontoDeVendaDemo(const QSqlDatabase &db, QWidget *parent = nullptr);
    ~TPontoDeVendaDemo() override;

    void reler();

    QTableView *grdCupons = nullptr;
    QTextEdit *mmFita = nullptr;
    QPushButton *btnEnvia = nullptr, *btnConsulta = nullptr, *btnResolve = nullptr, *btnReenvia = nullptr,
                *btnDescarta = nullptr, *btnCancela = nullptr, *btnInutiliza = nullptr, *btnImprime = nullptr,
                *btnPreview = nullptr, *btnEmail = nullptr, *btnXml = nullptr, *btnStatus = nullptr,
                *btnSair = nullptr;

private:
    struct Cupom
    {
        double id = 0;
        int empresa = 0;
        double pdv = 0;
        QString modelo, numero, serie, chave, email;
    };
    bool cupomEscolhido(Cupom &cupom) const;
    // The chosen coupon's operations enabled, the others not.
    void habilitarBotoes();
    // Runs an operation on the chosen coupon with the session of its point
    // of sale; failures that escape it go to a message box.
    void operacao(const std::function<void(TF_eDoc &, const Cupom &)> &passo);
    QPushButton *botao(const char *nome, const QString &texto, const std::function<void(TF_eDoc &, const Cupom &)> &passo);
    QString usuario() const;

    QSqlDatabase m_db;
    QSqlDatabase m_compartilhada;
    QSqlQueryModel *m_modelo = nullptr;
    TF_eDoc *m_console = nullptr;
};
