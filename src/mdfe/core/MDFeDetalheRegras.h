#pragma once
// The manifest editor's work that needs no window: reading the issuer with
// its series, numbering, the vehicle codes of the other positions, the
// vehicle's own driver and the replacement of a manifest's drivers, the
// write guard of the editor, and the database side of the release.
// Everything runs on the alias "Data_Base" with bound values.
#include "platform/core/Exceptions.h"

#include <QList>
#include <QString>
#include <QVariant>
#include <functional>
#include <array>
#include <optional>

// One manifest-issuing carrier as the editor's issuer exit reads it.
struct TEmitenteMDFe
{
    QVariant idEntidade;
    QVariant razaoSocial;
    QVariant cnpj;
    QVariant inscricaoEstadual;  // digits only
    QVariant endereco;
    QVariant bairro;
    QVariant cidade;
    QVariant cep;                // digits only
    QVariant uf;
    QVariant numero;
    QVariant ufCodigo;           // the state's codigo_orgao_sefaz
    QVariant pais;
    QVariant tipoEmitente;
    QVariant sequencialCategoria;
    QVariant tipoTransportador;
    QVariant descricaoCategoria;
    QVariant modeloId;
    QVariant modeloCodigo;
    QVariant serie;
};

namespace MDFeDetalheRegras {

// A header text the manifest carries to the manager, with the most
// characters the layout takes (the columns are text, without a limit of
// their own).
struct TLimiteTexto
{
    const char *campo;
    int maximo;
    const char *rotulo;  // the field's caption, context "TF_MDFeDetalhe"
};
// The observations (infCpl, 5000), the fiscal information (infAdFisco,
// 2000), the predominant product (xProd, 120), the RNTRC (8) and the GTIN
// (14).
const QList<TLimiteTexto> &LimitesTextoCabecalho();
// The first of those texts, read through valor, longer than its limit.
struct TTextoAlemDoLimite
{
    const char *campo;
    const char *rotulo;
    int maximo;
    int tamanho;
};
std::optional<TTextoAlemDoLimite> TextoAlemDoLimite(const std::function<QVariant(const QString &)> &valor);

// The carrier whose entity code is `codigo`, issuing manifests, with an
// order category that has a document model; nullopt when there is none.
// The series: for model "58" the carrier's CT-e settings of the company,
// written with the model's number format when it has one; otherwise, or
// when those give nothing, the carrier's own manifest series.
std::optional<TEmitenteMDFe> LerEmitente(const QVariant &codigo, const QVariant &codigoEmpresa);

// The series of the CT-e settings written with a model's number format,
// leading blank cut; as stored when there is no format or it is no number.
QString FormatarSerie(const QString &serie, const QString &formato);

// kaldo_fis.pkg_mdfe.gerar_numero_mdfe; database errors propagate, but a
// series whose next number passes the column's nine digits fails with a
// message of its own instead of the server's overflow.
double GeraNumeroMdfe(double vEntidade, const QString &vSerie, const QString &vEspecie);

// Comma-separated codes of the vehicles of the positions other than
// `posicao` (1 to 4), "0" when none holds one.
QString VeiculosInformados(const std::array<QVariant, 4> &codigos, int posicao);

// The vehicle's registered driver when it is an active employee.
struct TMotorista
{
    QVariant idEntidade;
    QVariant codigoFuncionario;
    QVariant nome;
    QVariant cpf;
};
std::optional<TMotorista> MotoristaDoVeiculo(const QVariant &codigoVeiculo);

// The checks a driver row passes before it is stored; raises the
// message's text as TMotoristaRecusado. Returns the employee's entity.
class TMotoristaRecusado : public std::exception
{
public:
    enum class Tipo { NaoInformado, Inativo };
    TMotoristaRecusado(Tipo tipo, QString texto) : tipo(tipo), texto(std::move(texto)), m_utf8(this->texto.toUtf8()) {}
    const char *what() const noexcept override { return m_utf8.constData(); }
    Tipo tipo;
    QString texto;

private:
    QByteArray m_utf8;
};
QVariant ValidarMotorista(const QVariant &codigoFuncionario);

// Writes one driver row of the manifest, CPF as digits, for an entity that
// ValidarMotorista accepted; answers the row's id.
qlonglong GravarMotorista(qlonglong idMdfe, const QVariant &entidade, const TMotorista &motorista);

// Every driver row of the manifest is replaced by this driver in one
// transaction, after the driver passed its checks: a refused driver
// leaves the rows as they were. Returns the new row's key.
qlonglong SubstituirMotoristas(qlonglong idMdfe, const TMotorista &motorista);

// Whether the editor may write child rows at once: not in its read-only
// mode and the manifest open for typing.
bool PodeGravar(bool somenteLeitura, const QVariant &situacaoFechamento);

// Whether the manifest has a stored CT-e row (kind 1).
bool PossuiCTe(qlonglong idMdfe);
// Whether the manifest has a stored insurance endorsement.
bool PossuiAverbacao(qlonglong idMdfe);

// A release or return refused because another user changed the
// manifest's editing state since the editor read it.
class EFechamentoAlterado : public Exception
{
public:
    using Exception::Exception;
    QString ClassName() const override { return QStringLiteral("EFechamentoAlterado"); }
};

// kaldo_fis.pkg_mdfe.fechar_reabrir_mdfe: the new editing state. A
// database error is raised again as "Problemas ao Fechar MDFe!" + "\r" +
// the database's message. situacaoVista is the editing state the editor
// saw; when the row holds another one nothing changes and
// EFechamentoAlterado is raised (empty: no expectation).
QString FecharReabrir(qlonglong idMdfe, const QString &situacaoVista = QString());

} // namespace MDFeDetalheRegras
