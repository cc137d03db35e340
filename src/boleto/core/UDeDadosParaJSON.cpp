/*
 * Turns dataset rows into JSON members with the help of tables that pair a column with a JSON key
 * and a type. CriaListasDeDadosParaJSON builds the five global lists from the tables,
 * AdicionaMembrosJSON walks one list, and ValorDeDadosParaJSON converts each value or decides that
 * the member is left out. The TConstrutorJSON argument selects between two styles of output that
 * differ in text, decimals, times and money. The lists must be created before use and are released
 * together.
 */
#include "boleto/core/UDeDadosParaJSON.h"

#include "platform/core/FormatSettings.h"
#include "platform/core/GlobaisModulo.h"
#include "platform/core/TDataSet.h"
#include "platform/core/TField.h"

// The five lists are null until they are created and again after they are released.
TListaDeDadosParaJSON *CamposBoleto = nullptr;
TListaDeDadosParaJSON *CamposImpressao = nullptr;
TListaDeDadosParaJSON *CamposCedente = nullptr;
TListaDeDadosParaJSON *CamposConta = nullptr;
TListaDeDadosParaJSON *CamposConvenio = nullptr;

// Takes ownership of the entry. Keys are not checked for duplicates; a repeated key is simply
// added after the earlier one.
void TListaDeDadosParaJSON::Adiciona(const QString &chave, std::unique_ptr<TDeDadosParaJSON> entrada)
{
    m_itens.push_back({chave, std::move(entrada)});
}

// Searches from the start without regard to case, so the first of several entries with the same
// key is returned, and null when there is none. The list keeps ownership of the result.
const TDeDadosParaJSON *TListaDeDadosParaJSON::Localiza(const QString &chave) const
{
    for (const Item &item : m_itens) {
        if (item.chave.compare(chave, Qt::CaseInsensitive) == 0)
            return item.entrada.get();
    }
    return nullptr;
}

namespace {

// One table row. The type may be left out and is then tpString, which is why most rows give two
// values.
struct Linha
{
    const char *coluna;
    const char *chave;
    TJSONTipoCampo tipo = tpString;
};

// The title record, in the order the service receives its members. Dates
// travel as the columns' text (dd/mm/yyyy), so they are strings too.
const Linha kCamposBoleto[] = {
    {"LOCAL_PAGAMENTO", "TituloLocalPagamento"},
    {"CONTA_CORRENTE_DEFAULT", "CedenteContaNumero"},
    {"DIGITO_CONTA_CORRENTE_DEFAULT", "CedenteContaNumeroDV"},
    {"ID_ESPECIE_COBRANCA", "CedenteConvenioNumero"},
    {"CODIGO_BANCO", "CedenteContaCodigoBanco"},
    {"CNPJ_CLIENTE", "SacadoCPFCNPJ"},
    {"EMAIL_FINANCEIRO", "SacadoEmail"},
    {"ENDERECO_NUMERO_PLUGBOLETO", "SacadoEnderecoNumero"},
    {"BAIRRO", "SacadoEnderecoBairro"},
    {"CEP", "SacadoEnderecoCep"},
    {"CIDADE", "SacadoEnderecoCidade"},
    {"COMPLEMENTO_CEDENTE", "SacadoEnderecoComplemento"},
    {"ENDERECO", "SacadoEnderecoLogradouro"},
    {"SacadoEnderecoPais", "SacadoEnderecoPais"},
    {"UF", "SacadoEnderecoUf"},
    {"NOME_CLIENTE", "SacadoNome"},
    {"SacadoTelefone", "SacadoTelefone"},
    {"SacadoCelular", "SacadoCelular"},
    {"DATA_EMISSAO", "TituloDataEmissao"},
    {"DATA_VENCIMENTO", "TituloDataVencimento"},
    {"NUMERO_TITULO_BANCO", "TituloNossoNumero"},
    {"NUMERO_TITULO", "TituloNumeroDocumento"},
    {"VALOR", "TituloValor", tpMoney},
    {"ACEITE_COBRANCA", "TituloAceite"},
    {"TituloDocEspecie", "TituloDocEspecie"},
    {"", "TituloCodDesconto"},
    {"DATA_DESCONTO", "TituloDataDesconto"},
    {"DESCONTO", "TituloValorDescontoTaxa"},
    {"", "TituloCodDesconto2"},
    {"", "TituloDataDesconto2"},
    {"", "TituloValorDescontoTaxa2"},
    {"", "TituloCodigoJuros"},
    {"", "TituloDataJuros"},
    {"", "TituloValorJuros"},
    {"TituloCodigoMulta", "TituloCodigoMulta"},
    {"TituloDataMulta", "TituloDataMulta"},
    {"MULTA", "TituloValorMultaTaxa"},
    {"TituloCodProtesto", "TituloCodProtesto"},
    {"DIAS_PROTESTO", "TituloPrazoProtesto"},
    {"", "TituloCodBaixaDevolucao"},
    {"", "TituloPrazoBaixa"},
    {"", "TituloSacadorAvalista"},
    {"", "TituloSacadorAvalistaEndereco"},
    {"", "TituloSacadorAvalistaCidade"},
    {"", "TituloSacadorAvalistaCEP"},
    {"", "TituloSacadorAvalistaUF"},
    {"", "TituloInscricaoSacadorAvalista"},
    {"", "TituloEmissaoBoleto"},
    {"", "TituloCategoria"},
    {"", "TituloPostagemBoleto"},
    {"", "TituloCodEmissaoBloqueto"},
    {"", "TituloOutrosAcrescimos"},
    {"", "TituloInformacoesAdicionais"},
    {"", "TituloInstrucoes"},
    {"", "TituloParcela"},
    {"", "TituloVariacaoCarteira"},
    {"", "TituloCodigoReferencia"},
    {"", "TituloTipoCobranca"},
};

const Linha kCamposImpressao[] = {
    {"TIPO_IMPRESSAO_PLUGBOLETO", "TipoImpressao", tpInteger},
};

const Linha kCamposCedente[] = {
    {"", "CedenteRazaoSocial"},        {"", "CedenteNomeFantasia"},         {"", "CedenteCPFCNPJ"},
    {"", "CedenteEnderecoLogradouro"}, {"", "CedenteEnderecoNumero"},       {"", "CedenteEnderecoComplemento"},
    {"", "CedenteEnderecoBairro"},     {"", "CedenteEnderecoCEP"},          {"", "CedenteEnderecoCidadeIBGE"},
    {"", "CedenteTelefone"},           {"", "CedenteEmail"},
};

// The two flags are typed as booleans so that they travel as JSON true or false and not as text.
const Linha kCamposConta[] = {
    {"", "ContaCodigoBanco"},
    {"", "ContaAgencia"},
    {"", "ContaAgenciaDV"},
    {"", "ContaNumero"},
    {"", "ContaNumeroDV"},
    {"", "ContaTipo"},
    {"", "ContaCodigoBeneficiario"},
    {"", "ContaCodigoEmpresa"},
    {"", "ContaValidacaoAtiva", tpBoolean},
    {"", "ContaImpressaoAtualizada", tpBoolean},
};

const Linha kCamposConvenio[] = {
    {"", "ConvenioNumero"},
    {"", "ConvenioDescricao"},
    {"", "ConvenioCarteira"},
    {"", "ConvenioEspecie"},
    {"", "ConvenioPadraoCNAB"},
    {"", "ConvenioReiniciarDiariamente", tpBoolean},
    {"", "ConvenioNumeroRemessa"},
    {"", "ConvenioUtilizaVan", tpBoolean},
    {"", "Conta", tpInteger},
    {"", "ConvenioDensidaDeRemessa", tpInteger},
    {"", "ConvenioApiId"},
    {"", "ConvenioApiKey"},
    {"", "ConvenioApiSecret"},
    {"", "ConvenioEstacao"},
    {"", "ConvenioNossoNumeroBanco", tpBoolean},
};

// chavePelaApi: the lists of the service's own records, which no column
// feeds, are keyed by their JSON keys; the others by their columns.
template<size_t N>
TListaDeDadosParaJSON *lista(const Linha (&linhas)[N], bool chavePelaApi)
{
    // The caller owns the returned list; here it goes into one of the globals and is deleted by
    // libera().
    auto *l = new TListaDeDadosParaJSON;
    for (const Linha &linha : linhas) {
        auto entrada = std::make_unique<TDeDadosParaJSON>(QString::fromUtf8(linha.coluna),
                                                          QString::fromUtf8(linha.chave), linha.tipo);
        // The key is copied out before the entry is moved into the list, since entrada is null
        // after the move.
        const QString chave = chavePelaApi ? entrada->NomeColunaAPI() : entrada->NomeColunaDataSet();
        l->Adiciona(chave, std::move(entrada));
    }
    return l;
}

// Clears the global before deleting, so that it does not point at a half-destroyed list while the
// destructor runs.
template<class T>
void libera(T *&global)
{
    T *objeto = global;
    global = nullptr;
    delete objeto;
}

// Hands the create and release functions to GlobaisModulo while the module's constants are
// initialised.
const bool listasRegistradas = GlobaisModulo::Registra(CriaListasDeDadosParaJSON, LiberaListasDeDadosParaJSON);

// Gives null both for an entry that names no column and for a column the dataset lacks; the caller
// treats the two alike.
const TField *colunaDe(const TDeDadosParaJSON &entrada, const TDataSet &dados)
{
    return entrada.NomeColunaDataSet().isEmpty() ? nullptr : dados.FindField(entrada.NomeColunaDataSet());
}

// The value of a member without a column: blank text, 0, false, or JSON null for dates. Money is 0
// for Registro and absent otherwise. An empty optional means that the member is not written, which
// differs from writing null.
std::optional<TJson> padrao(TJSONTipoCampo tipo, TConstrutorJSON construtor)
{
    switch (tipo) {
    case tpString:
        return TJson(std::string());
    case tpNumeric:
    case tpInteger:
        return TJson(0);
    case tpBoolean:
        return TJson(false);
    case tpDate:
    case tpDateTime:
        return TJson(nullptr);
    case tpMoney:
        if (construtor == TConstrutorJSON::Registro)
            return TJson(0);
        return std::nullopt;
    }
    return std::nullopt;
}

// A blank date becomes JSON null. The test is made on the text, before the value is converted to a
// date and time.
TJson dataOuNulo(const TField &campo, const QString &formato)
{
    if (campo.AsString().trimmed().isEmpty())
        return nullptr;
    return JsonTexto(campo.AsDateTime().toString(formato));
}

} // namespace

void CriaListasDeDadosParaJSON()
{
    // Makes a second call harmless. Testing one list is enough because all five are created
    // together and released together.
    if (CamposBoleto)
        return;
    CamposBoleto = lista(kCamposBoleto, false);
    CamposImpressao = lista(kCamposImpressao, false);
    CamposCedente = lista(kCamposCedente, true);
    CamposConta = lista(kCamposConta, true);
    CamposConvenio = lista(kCamposConvenio, true);
}

void LiberaListasDeDadosParaJSON()
{
    libera(CamposConvenio);
    libera(CamposConta);
    libera(CamposCedente);
    libera(CamposImpressao);
    libera(CamposBoleto);
}

// Converts one entry for the current row. A missing column gives the default from padrao(), while
// a column that exists but does not suit the type gives an empty optional and the member is left
// out.
std::optional<TJson> ValorDeDadosParaJSON(const TDeDadosParaJSON &entrada, const TDataSet &dados,
                                          TConstrutorJSON construtor)
{
    const TJSONTipoCampo tipo = entrada.TipoDoCampoJSON();
    const TField *campo = colunaDe(entrada, dados);
    if (!campo)
        return padrao(tipo, construtor);
    const bool registro = construtor == TConstrutorJSON::Registro;
    switch (tipo) {
    case tpString: {
        // Registro replaces the capital Á by A; other accented letters and the other style are
        // left as they are.
        QString texto = campo->AsString();
        if (registro)
            texto.replace(QStringLiteral("Á"), QStringLiteral("A"));
        return TJson(JsonTexto(texto));
    }
    case tpNumeric:
        // A decimal column is sent as text for Registro and as a number otherwise. Whole numbers
        // are sent as numbers in both styles, and a column of another type is omitted.
        if (IsFloatType(campo->DataType()))
            return registro ? TJson(JsonTexto(campo->AsString())) : JsonNumero(campo->AsFloat());
        if (IsIntegerType(campo->DataType()))
            return TJson(campo->AsLargeInt());
        return std::nullopt;
    case tpInteger:
        return TJson(campo->AsLargeInt());
    case tpBoolean:
        // Null counts as false.
        return TJson(!campo->IsNull() && campo->Value().toBool());
    case tpDate:
        return dataOuNulo(*campo, QStringLiteral("dd-MM-yyyy"));
    case tpDateTime:
        // The styles differ in the character before the milliseconds: a time of 14:07:09 and 250
        // ms ends in 14:07:09.250 for Registro and in 14:07:09:250 otherwise.
        return dataOuNulo(*campo, registro ? QStringLiteral("dd-MM-yyyy'T'hh:mm:ss.zzz")
                                           : QStringLiteral("dd-MM-yyyy'T'hh:mm:ss:zzz"));
    case tpMoney:
        // Money is sent as formatted text, with two decimals and grouped thousands, for Registro
        // and from a floating-point column alone. In the other cases the member is left out.
        if (registro && IsFloatType(campo->DataType()))
            return TJson(JsonTexto(FormatFloat(QStringLiteral("#,##0.00"), campo->AsFloat())));
        return std::nullopt;
    }
    return std::nullopt;
}

void AdicionaMembrosJSON(TJson &objeto, const TListaDeDadosParaJSON &lista, const TDataSet &dados,
                         TConstrutorJSON construtor)
{
    for (int i = 0; i < lista.Count(); ++i) {
        const TDeDadosParaJSON &entrada = lista.Entrada(i);
        // With an empty optional the object is not touched, so a member it already had under that
        // key stays; a value replaces it.
        if (std::optional<TJson> valor = ValorDeDadosParaJSON(entrada, dados, construtor))
            objeto[JsonTexto(entrada.NomeColunaAPI())] = std::move(*valor);
    }
}
