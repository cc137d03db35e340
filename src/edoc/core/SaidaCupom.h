#pragma once
// What a coupon operation writes and asks while it runs: the progress lines
// of the caller's memo (the "fita", which may be absent) with the coupon
// log, the memo's colour, and the boxes it shows. The console hands one in
// per call, around the memo the caller passed; tests record it.
#include <QString>

// Success lines are green and bold, failures red and bold; black is the
// memo's regular text.
enum class TCorFita { Preto, Verde, Vermelho };

class TSaidaCupom
{
public:
    virtual ~TSaidaCupom() = default;

    // One progress line and the coupon log. naFita false: the line goes
    // without the memo (only the log of the coupon, when it has one).
    virtual void registrar(const QString &ocorrencia, double idCupom, bool naFita = true) = 0;
    // The colour of the next memo lines; nothing without a memo.
    virtual void cor(TCorFita cor) = 0;
    virtual bool temFita() const = 0;

    virtual void aviso(const QString &texto) = 0;
    virtual void erro(const QString &texto) = 0;
    // Yes or No.
    virtual bool pergunta(const QString &texto) = 0;

    // A failure's red line, indented as the operations' result lines.
    void falha(const QString &mensagem, double idCupom)
    {
        cor(TCorFita::Vermelho);
        registrar(QStringLiteral("   ") + mensagem, idCupom);
    }

    // The message loop runs (between the steps of a long request).
    virtual void processarMensagens() {}
    // The console's own progress log is cleared (the NF-e send).
    virtual void limparLogConsole() {}
};
