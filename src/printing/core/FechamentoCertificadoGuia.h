#pragma once
// Layout helpers of the sanitary certificate and the transit guide: the
// closing blocks of the six plant forms (totals, shipment data, seal, copies
// and date at fixed places of the pre-printed form) as a table of places, the
// several-consignees decision, the removal of inner line breaks and the choice
// of the note's edible flag. Nothing here touches widgets or the database: the
// certificate window gathers the values and hands each write to its text
// printing engine.
#include <QDate>
#include <QList>
#include <QString>
#include <QTime>

#include <functional>

enum class LayoutFechamento {
    CertificadoSanitario,          // ImprimeTotaisCertificadoSanitario
    CertificadoSanitarioKepLunde,  // ImprimeTotaisCertificadoSanitarioKepLunde
    GuiaTransitoMervix,            // ImprimeTotaisGuiaTransitoMervix
    GuiaTransitoMervixCassilandia, // ImprimeTotaisGuiaTransitoMervixCassilandia
    GuiaTransitoKepLunde,          // ImprimeTotaisGuiaTransitoKepLunde
    GuiaTransitoCalventra          // ImprimeTotaisGuiaTransitoCalventra
};

enum class ItemFechamento {
    Notas,
    Serie,
    Peso,
    Quantidade,
    Graus,
    PontoEmbarque,
    Remetente,
    Embarcador,
    Origem,
    CidadeEmpresa,
    NomeEmpresa,
    TextoPlanta,
    ConsignatarioDiversos,
    Consignatario,
    TextoSIF,
    NomeEmpresaNovamente,
    Transporte,
    TransporteComDados,
    DestinoDiversos,
    Destino,
    HoraLacre,
    NumeroLacre,
    Vias,
    Local,
    Dia,
    Mes,
    Ano
};

// When a place is written, by IMPRIME_DADOS_CERTIFICADO.
enum class CondicaoDados { Sempre, ComDados /* =1 */, SemDados /* not 1 */ };

// The text printing engine's fonts: "normal" and the condensed 17-pitch "comp17".
enum class FonteFechamento { Normal, Comp17 };

struct LugarFechamento
{
    ItemFechamento item;
    int linha;
    int coluna;  // added to the window's column origin
    CondicaoDados condicao = CondicaoDados::Sempre;
    QString textoPlanta = {};  // the fixed text of TextoPlanta / TextoSIF / NomeEmpresaNovamente when given
    bool operator==(const LugarFechamento &o) const = default;
};

// The places of one layout, in writing order. Layouts with two sets use the
// first when calculo_faturamento is "METODO_C"; the others have one set and
// ignore primeiroConjunto.
const QList<LugarFechamento> &LugaresFechamento(LayoutFechamento layout, bool primeiroConjunto);
bool LayoutTemDoisConjuntos(LayoutFechamento layout);

// What the window and the plant routine hold when a closing block is written.
struct DadosFechamento
{
    // current row of the report query
    QString notas, pontoEmbarque, remetente, embarcador, estabelecimentoOrigem, destino, cidade;
    QDate dataEmissao;
    // public fields filled by the plant routine
    double totalPeso = 0;
    double totalQuantidade = 0;
    QString consignatarioIni;
    bool imprimeDiversos = false;
    // window inputs
    QString serie, grau1, grau2, meioTransporte, numeroLacre, sif, estabelecimentoOrigemInformado;
    QTime horaLacre;
    int vias = 0;
    int imprimeDadosCertificado = 0;
    // the console's current selected invoice
    QString cidadeEmpresa, nomeEmpresa;
    QString calculoFaturamento;  // setting read again for each block
    int colunaOrigem = 0;        // the window's Col
};

struct EscritaFechamento
{
    int linha;
    int coluna;
    QString texto;
    FonteFechamento fonte;
    bool operator==(const EscritaFechamento &o) const = default;
};

// The writes of one layout's closing block, in order.
QList<EscritaFechamento> EscritasFechamento(LayoutFechamento layout, const DadosFechamento &dados);

// Today's date of the closing blocks; nullptr restores the system clock.
// Returns the clock it replaces.
std::function<QDate()> DefineRelogioFechamento(std::function<QDate()> relogio);

// The several-consignees decision of one certificate window: the first call
// decides ImprimeDiversos, later ones only refresh the "Fim" values.
struct EstadoDiversos
{
    QString consignatarioIni, destinoIni, consignatarioFim, destinoFim;
    bool imprimeDiversos = false;
    bool checouDiversos = false;
};
void VerificaDiversos(EstadoDiversos &estado, const QString &consignatario, const QString &destino);

// Carriage returns and line feeds inside the line (up to its trimmed length)
// become blanks; the length stays.
QString RemoveChar(const QString &line);

// The note's edible flag from the distinct flags of its products (null read
// as 0): an edible product wins, so a note with
// edible and inedible products always takes the same guide page. -1 when
// there are no rows (the caller shows "Não há produtos para imprimir!").
int EscolheComestivel(const QList<int> &flags);
