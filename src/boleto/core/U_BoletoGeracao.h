#pragma once
// The slip run of the slip window: over the titles the console selected,
// reuse each title's stored slip or build a new one into cobBoleto, render
// it, store it with its texts, queue its e-mail notice, and at the end merge
// the run's slips and open or print them. Everything a window shows (error
// boxes, the range warning, the console's log and state, the composer) is
// handed in, so the run itself is tested headless.
#include "boleto/core/U_BoletoArmazenado.h"
#include "boleto/core/U_BoletoNotificacao.h"
#include "boleto/core/U_FaixaNossoNumero.h"
#include "cobranca/core/cobTitulo.h"
#include "platform/core/TQuery.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <functional>
#include <memory>

class TCobLotePDF;
class TGeracaoBoleto;

// How a title's slip is built: for the slip run (stored, e-mailed) or for
// the slip window's direct printing, whose rules differ in a few steps.
enum class TMontagemBoleto { Geracao, ImpressaoDireta };

struct TSaidaGeracaoBoleto
{
    std::function<void(const QString &)> Erro;                       // an error box with one OK button
    std::function<void(const QString &)> Aviso;                      // a warning box (Erro when empty)
    std::function<void(const QString &)> ExibirMensagemNossoNumero;  // the range warning, modal
    std::function<bool()> ConsoleNotaAvulsa;  // the console is showing with its NF-e or NFS-e tab visible
    // Accounts that print through CobreBemX hand their title there; the run
    // then ends without a slip of its own.
    std::function<void(TGeracaoBoleto &)> ImprimirBoletoCobreBemX;
    TSaidaNotificacaoBoleto Notificacao;
};

class TGeracaoBoleto
{
public:
    // The window's creation: clears AvisoEmailExibido and reads the billing,
    // interest and fine methods once.
    explicit TGeracaoBoleto(TSaidaGeracaoBoleto saida);

    // The run; true when it ended normally and no notice failed. A
    // validation failure shows its box and raises EAbort; database and
    // render failures propagate. A title another run is making its first
    // slip of is left to that run: the run goes on with the others and
    // names those titles in a warning at the end.
    bool GerarBoleto(const QString &Origem, const QString &Operacao, int OpcaoValor, const QDate &DataBase,
                     const QString &Justificativa, bool regerar, bool Enviar, bool SomenteLinhaDigitavel);

    int EnviaBoletoApenasSeNaoExistir = 0;

    // Window state of the title being built.
    QString Metodo_Faturamento, Calculo_Mora, Calculo_Multa;
    QString NumeroBoletoTitulo;
    double Seq_Titulo = 0;
    double Codigo_Banco = 0;
    QVariant Banco_Correspondente, conta_correspondente;
    double banco_NN = 0, sequencial_conta = 0;
    int ObservacaoValorAbatimento = 0, ObservacaoDiasProtesto = 0;
    QString sql_boleto_laser, sql_boleto_avulso;

    // The slip being filled; back at its design-time values before each title.
    TCobTitulo &cobBoleto() { return *m_cobBoleto; }

    TQuery Q_Impressao_Boleto_Laser, Q_Parametros, Q_ParametrosFinanceiro, Q_DadosCedente, Q_AgenciaBoleto,
        Q_Observacao_Banco;

    // Step e of the run: fills cobBoleto from the selection's current row and
    // returns the eight stored instruction lines (none for direct printing,
    // which stores nothing).
    QStringList MontarBoleto(int OpcaoValor, TMontagemBoleto Montagem = TMontagemBoleto::Geracao);

    // The checks of the selection's first row (no row, no bank, no account);
    // the bank and account checks are skipped for a title with a supplier
    // authorisation code unless qualquerAutorizacao. A failing check shows
    // its box and raises EAbort.
    void ValidarPrimeiraLinha(bool qualquerAutorizacao = false);
    // Opens the parameter queries for the first row's companies.
    void AbrirParametros();
    // The observation template with the current row's placeholders replaced
    // (Gerar is the account's GERAR_OBS_PADRAO_VARIAVEIS).
    QString ObservacaoComVariaveis(const QString &modelo, int Gerar, int OpcaoValor);

    // The file name the new slip is rendered under: the engine's name, with
    // "-2", "-3"... before ".pdf" while a file of that name is already in the
    // private folder (a second slip of the same title in the same second).
    QString NomeArquivoBoletoNovo() const;

private:
    QString renderizarEGravar(const QString &Origem, const QString &Justificativa, QStringList &linhas,
                              TCobLotePDF *lote);
    bool notificar(double seq, const QString &caminho, bool email, bool comCaminho);

    TSaidaGeracaoBoleto m_saida;
    std::unique_ptr<TCobTitulo> m_cobBoleto;
    // The title's writes and the range test, prepared once for every title.
    TGravacaoBoleto m_gravacao;
    TConsultaFaixaNossoNumero m_faixa;
};
