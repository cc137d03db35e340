#pragma once
// The console's side of a coupon operation's output: the lines go through
// RegistrarLogNFCe onto the caller's memo (and the coupon log), the colour
// onto the memo's next lines, the boxes through the dialog service.
#include "edoc/core/SaidaCupom.h"

class QTextEdit;
class TF_eDoc;

class TSaidaCupomConsole : public TSaidaCupom
{
public:
    TSaidaCupomConsole(TF_eDoc &console, QTextEdit *mmFita);
    // Every operation leaves the memo in black, also after a failure.
    ~TSaidaCupomConsole() override;

    void registrar(const QString &ocorrencia, double idCupom, bool naFita = true) override;
    void cor(TCorFita cor) override;
    bool temFita() const override { return m_fita != nullptr; }
    void aviso(const QString &texto) override;
    void erro(const QString &texto) override;
    bool pergunta(const QString &texto) override;
    void processarMensagens() override;
    void limparLogConsole() override;

private:
    TF_eDoc &m_console;
    QTextEdit *m_fita;
};

// The colour the memo's next lines take (black when none was set).
void DefinirCorFita(QTextEdit *fita, TCorFita cor);
TCorFita CorFita(const QTextEdit *fita);
