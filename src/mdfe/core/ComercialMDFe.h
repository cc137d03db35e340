#pragma once
// The commercial side of a manifest without its window: the contractor
// checks, the existence checks of CIOT, insurance, endorsement and
// contractor rows, the insurance responsible's description, the text an
// endorsement appends to the complementary information, and the freight
// payment's checks, closing sums, due-date rule and child removal.
// Everything runs on the alias "Data_Base" with bound values.
#include <QDateTime>
#include <QString>
#include <QVariant>
#include <optional>

namespace ComercialMDFe {

// A refused row: the message to show as an error and whether the editor
// brings the pages "Transporte" and "Contratante" forward with it.
struct TRecusa
{
    int passo = 0;
    QString texto;
    bool mostraContratante = false;
};

struct TContratante
{
    QVariant nome;
    QVariant cnpj;
    QVariant cpf;
    QVariant idEstrangeiro;
    QVariant numeroContrato;
    QVariant valorGlobalContrato;
};

// The checks a contractor row passes before it is stored (1 to 6).
std::optional<TRecusa> ValidarContratante(const TContratante &c);
// The two checks the editor's close repeats on the current row (4 and 5).
std::optional<TRecusa> ValidarContratoContratante(const QVariant &numeroContrato, const QVariant &valor);
// Whether a contract value fits 13 integer digits and 2 decimals.
bool ValorContratoCabe(double valor);

// q_validaCiot: whether the manifest has a CIOT row with that code.
bool ExisteCiot(qlonglong idMdfe, const QVariant &registroCiot);
// Q_ValidaSeguro: the manifest's insurance row with that policy number.
std::optional<qlonglong> SeguroDaApolice(qlonglong idMdfe, const QVariant &numeroApolice);
// Q_ValidaAverbacao: whether the insurance row has that endorsement.
bool ExisteAverbacao(qlonglong idSeguro, const QVariant &numeroAverbacao);
// q_validaContratante: whether a contractor of the manifest has that CNPJ,
// CPF or foreign id (an empty one matches nothing).
bool ExisteContratante(qlonglong idMdfe, const QVariant &cnpj, const QVariant &cpf, const QVariant &idEstrangeiro);

// descricao_responsavel of an insurance row; nullopt leaves it unchanged.
std::optional<QString> DescricaoResponsavel(const QVariant &responsavelSeguro);
// The complementary information after an endorsement was stored.
QString InformacaoComAverbacao(const QString &informacao, const QVariant &numeroAverbacao);
// The endorsement's own check before it is stored.
std::optional<QString> ValidarAverbacao(const QVariant &numeroAverbacao);

// A freight payment row as its checks read it.
struct TPagamentoFrete
{
    QVariant idResponsavelPagamento;
    QVariant tipoPagamento;
    QVariant valorTotalFrete;
    QVariant codigoBanco;
    QVariant agencia;
    QVariant cnpjEpef;
    QVariant chavePix;
    QVariant valorContrato;
};
// The twelve checks before a payment is stored, in their order.
std::optional<TRecusa> ValidarPagamentoFrete(const TPagamentoFrete &p);

// The add, alter and delete buttons of the payment list. Read-only mode
// of the editor disables all three, whatever the manifest's state.
struct TBotoesPagamento
{
    bool incluir = false;
    bool alterar = false;
    bool excluir = false;
};
TBotoesPagamento BotoesPagamento(const QVariant &situacaoFechamento, bool somenteLeitura, bool possuiLinhas);

// The payment dialog's close checks, on the stored children.
bool ValidarValorComponentes(double idPagamento, double valorContrato);
bool PossuiParcelas(double idPagamento, double tipoPagamento);
bool ValidarValorParcelas(double idPagamento, double tipoPagamento, double valorContrato, double valorAdiantamento);
// The first failing close check's message, nullopt when the dialog may close.
std::optional<QString> ValidarFechamentoPagamento(double idPagamento, double tipoPagamento,
                                                  double valorContrato, double valorAdiantamento);
// True when no other stored instalment of the payment falls due after the date.
bool ValidarVencimentoParcela(double idPagamento, double idParcela, const QDateTime &vencimento);

// The checks of one component and of one instalment before they are stored.
std::optional<QString> ValidarComponente(const QVariant &tipo, const QVariant &valor, const QVariant &descricao);
std::optional<QString> ValidarParcela(double idPagamento, double idParcela, const QVariant &vencimento,
                                      const QVariant &vencimentoLido, const QVariant &valor);

// Deletes the payment's components and instalments inside the caller's
// transaction, before the payment row itself goes.
void ExcluirDetalhesPagamentoFrete(qlonglong idPagamento);

} // namespace ComercialMDFe
