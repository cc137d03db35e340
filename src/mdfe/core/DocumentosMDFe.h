#pragma once
// The documents a manifest carries, without their windows: the checks a
// document row passes before it is stored, the totals, the reading of a
// CT-e or NF-e into a row, the import of a load list's notes or a trip's
// CT-e with their drivers and vehicles, and the removal of such a group.
// Everything runs on the alias "Data_Base" with bound values.
#include <QString>
#include <QVariant>
#include <array>
#include <exception>
#include <optional>

namespace DocumentosMDFe {

// MODELO_TIPO of a row.
enum ModeloTipo { CTe = 1, CTPapel = 2, NFe = 3, NFPapel = 4 };

// The kind of the documents page's tab: "CTe", "CT Papel", "NFe"; any
// other index is the paper NF.
int ModeloTipoDaAba(int aba);

// The fields of a document row that the checks read.
struct TDocumento
{
    qlonglong idMdfe = 0;
    int modeloTipo = 0;
    QVariant municipioDescarregamentoId;
    QVariant chaveAcesso;
    QVariant informarCteNfe;
    QVariant idCte;
    QVariant idNotaFiscal;
    QVariant valorTotalCarga;
    QVariant serie;
    QVariant dataEmissao;
    QVariant numeroDocumento;
    QVariant emitenteCnpj;
    QVariant destinatarioIdEntidade;
};

// A row refused by a check: the text as shown, as a warning or an error.
class TDocumentoRecusado : public std::exception
{
public:
    enum class Tipo { Aviso, Erro };
    TDocumentoRecusado(Tipo tipo, QString texto) : tipo(tipo), texto(std::move(texto)), m_utf8(this->texto.toUtf8()) {}
    const char *what() const noexcept override { return m_utf8.constData(); }
    Tipo tipo;
    QString texto;

private:
    QByteArray m_utf8;
};

// Checks 1 to 4 of a row before it is stored, in order: municipality; key,
// 44 characters and linked document on "CTe" and "NFe", goods value on
// "NFe"; series, date, value, number and issuer CNPJ on the paper kinds;
// for a new row on "CTe" or "NFe" the duplicate query of the manifest.
void VerificarDocumento(const TDocumento &documento, bool novo);
// The last check: a consignee that is not active.
void VerificarDestinatario(const QVariant &destinatarioIdEntidade);

// The header's totals as the manifest's rows give them.
struct TTotais
{
    int quantidadeCte = 0;
    int quantidadeCt = 0;
    int quantidadeNfe = 0;
    int quantidadeNf = 0;
    double valor = 0;
    double peso = 0;
};
TTotais LerTotais(qlonglong idMdfe);
// The statement behind LerTotais (the editor's Q_Totais), bound by :id_mdfe.
QString SqlTotais();
// Showing the page "Totais": the value and weight already in the header
// stay unless they are 0 (or empty).
double TotalAoMostrar(const QVariant &noCabecalho, double dosDocumentos);

// What a CT-e or NF-e puts into a document row.
struct TInformacoes
{
    QVariant idCte;
    QVariant idNotaFiscal;
    QVariant serie;
    QVariant dataEmissao;
    QVariant tomadorRazaoSocial;
    QVariant municipioDescarregamentoId;
    QVariant municipioDescarregamentoCod;
    QVariant municipioDescarregamentoNom;  // in capitals
    QVariant uf;
    QVariant chaveAcesso;
    QVariant numeroDocumento;
    QVariant pesoTotalCarga;
    QVariant valorTotalCarga;
};
// The CT-e with id `cte` (when not 0) and key `chave` (when not empty), of
// any status; nullopt when none is found or when it is the CT-e the row
// already holds (same id and same key).
std::optional<TInformacoes> BuscaInformacoesCTe(double cte, const QString &chave, const QVariant &idCteDaLinha,
                                                const QVariant &chaveDaLinha);
// The same for an NF-e.
std::optional<TInformacoes> BuscaInformacoesNFe(double nfe, const QString &chave, const QVariant &idNotaDaLinha,
                                                const QVariant &chaveDaLinha);

// Names in capitals as the suite writes them ("São" gives "SÃO").
QString Maiusculas(const QString &texto);

// The lookups of the import button: load lists and trips in no document
// row of any manifest and having documents, newest first.
QString SqlRomaneiosLivres();
QString SqlViagensLivres();

// What an import did. The editor sets the vehicles that are not Null into
// VEICULO1_CODIGO..VEICULO4_CODIGO of its header, refreshes the totals and
// shows `recusa` when set, else the success text.
struct TResultadoImportacao
{
    int documentos = 0;
    int motoristas = 0;
    std::array<QVariant, 4> veiculos;
    QVariant ultimoMunicipio;                       // of the last row written
    std::optional<TDocumentoRecusado> recusa;       // the check that stopped it
    bool completo() const { return !recusa.has_value(); }
};
// `veiculo1` is the header's traction vehicle. Each row is checked as a
// new row of its tab and written at once; a refused row ends the import
// and the rows written before stay. Raises Abort when `podeGravar` is false.
TResultadoImportacao IncluirRomaneio(bool podeGravar, qlonglong idMdfe, const QVariant &romaneio,
                                     const QVariant &veiculo1);
TResultadoImportacao IncluirViagem(bool podeGravar, qlonglong idMdfe, const QVariant &viagem,
                                   const QVariant &veiculo1);

// Removal of the rows that came with a load list or a trip, in one
// transaction: the document rows by their link, and the load list's driver
// and seal or the trip's drivers when they are found. Returns the number of
// document rows deleted. Raises Abort when `podeGravar` is false.
int ExcluirDocumentosRomaneio(bool podeGravar, qlonglong idMdfe, const QVariant &romaneio);
int ExcluirDocumentosViagem(bool podeGravar, qlonglong idMdfe, const QVariant &idCteViagemPedido);

// After a removal: a manual manifest whose current tab has no rows left
// loses its traction vehicle.
bool LimparTracao(bool documentosVazios, const QVariant &origem, const QVariant &veiculo1);

} // namespace DocumentosMDFe
