#pragma once
// The slips stored with receivable titles (kaldo_fin.titulo_receber_boleto)
// and the database steps of building one: the nosso número, the template
// placeholders read from the title's relations, the payer's financial
// e-mail addresses. Everything runs on the application's database
// ("Data_Base"); values are always bound.
#include "platform/core/TQuery.h"

#include <QString>
#include <QStringList>

#include <optional>

// True when the title has at least one stored slip.
bool ExisteBoletoGerado(double sequencialTitulo);

// "Tit" + the title sequence + every digit of the current date and time in
// the module's date-time text + ".pdf".
QString NomeArquivoBoletoTemporario(double sequencialTitulo);

// The file name a stored NOME_ARQUIVO is written out under: its file-name
// part made fit for a file name; blank, "." and ".." give
// NomeArquivoBoletoTemporario.
QString NomeArquivoBoletoArmazenado(const QString &nomeArquivo, double sequencialTitulo);

// Writes the title's newest stored slip into the private folder and returns
// its path; empty when the title has none or anything fails. A file of the
// same name already there (the slip this run just rendered) is replaced as
// a whole.
QString carregarBoleto(double sequencialTitulo);

// The slip run's claims on its titles (kaldo_fin.reserva_boleto_titulo),
// so that two runs at once make a title one slip: one title at a time,
// held from its check until the next title's claim or the end of the run,
// that is until its slip is stored. The statement is prepared once per run.
class TReservaBoletoTitulo
{
public:
    TReservaBoletoTitulo();
    // Lets the last title go; a failure there is swallowed (the lock ends
    // with the session anyway).
    ~TReservaBoletoTitulo();
    TReservaBoletoTitulo(const TReservaBoletoTitulo &) = delete;
    TReservaBoletoTitulo &operator=(const TReservaBoletoTitulo &) = delete;

    // Claims the title. With comBoleto, its newest stored slip is written
    // out as carregarBoleto does and `caminho` is its path (empty when it
    // has none). False when another run holds the title and there is no
    // stored slip to reuse: that run is making it.
    bool Reservar(double sequencialTitulo, bool comBoleto, QString &caminho);
    void Liberar();

private:
    void abrir(const QVariant &titulo, bool comBoleto);

    TQuery m_q;
    std::optional<double> m_titulo;
};

// One generated slip as it is stored.
struct TBoletoGerado
{
    double SequencialTitulo = 0;
    QString Caminho;            // the rendered PDF; its bytes and file name are stored
    QString Origem;
    double ValorBoleto = 0;
    QStringList LinhasInstrucao;  // the eight lines
    QStringList MensagemCompleta; // the instruction text as laid out on the slip
    QString Justificativa;
    QString LinhaDigitavel;
};
// Inserts the slip row and writes the typed line into the title in one
// statement: either both are stored or neither. Inside a transaction the
// caller opened it is part of it.
void GravarBoletoGerado(const TBoletoGerado &boleto);

// Gives the title its nosso número in the database (committed at once, with
// any transaction the caller had open) and returns it as text (empty when
// the title has none after the call).
QString GerarNossoNumero(double sequencialTitulo);

// The two writes of a title's slip, as the functions above, their
// statements prepared once for every title of a run.
class TGravacaoBoleto
{
public:
    TGravacaoBoleto();
    QString GerarNossoNumero(double sequencialTitulo);
    void GravarBoletoGerado(const TBoletoGerado &boleto);

private:
    TQuery m_nossoNumero, m_gravacao;
};

// Placeholders read from the title's relations; a failing read leaves the
// template as it came.
QString SubstituirNumeroNota(const QString &modelo, double sequencialTitulo);
QString SubstituirNumeroPedido(const QString &modelo, double sequencialTitulo);
QString SubstituirCodigoClienteAgente(const QString &modelo, double sequencialTitulo);

// The entity's financial ("FI") addresses joined by ";" in query order.
QString EmailsFinanceirosEntidade(double idEntidade);
