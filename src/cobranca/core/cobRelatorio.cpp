// The plain-text report of a batch.
#include "cobranca/core/cobCobranca.h"
#include "cobranca/core/cobData.h"
#include "cobranca/core/cobTexto.h"
#include "platform/core/FormatSettings.h"

#include <array>

namespace {

// The position of each text is the numeric value of its TTipoOcorrencia, so the two lists must
// change together. A nullptr marks a value with no wording of its own, such as 12,
// toRemessaAlterarNumeroControle. Dropping an entry still compiles: the later texts move up one
// place and the array ends in an extra nullptr.
constexpr std::array<const char16_t *, 71> textosOcorrencia{
    u"Registrar o título no banco", u"Baixar o título no banco", u"Debitar em conta", u"Conceder abatimento",
    u"Cancelar abatimento", u"Conceder desconto", u"Cancelar desconto", u"Alterar vencimento", u"Protestar o título",
    u"Cancelar instrução de protesto", u"Dispensar juros", u"Alterar nome e endereço do sacado", nullptr,
    u"Outras ocorrências de remessa",
    u"Registro do título foi confirmado", u"Registro do título foi recusado", u"Comando recusado",
    u"O título foi liquidado", nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, u"O título foi baixado",
    nullptr, nullptr, nullptr, u"Recebimento de instrução para baixar título", u"Baixa / liquidação estornada",
    u"Título em ser", u"Recebimento de instrução para conceder abatimento", u"Abatimento concedido",
    u"Recebimento de instrução para cancelar abatimento", u"Abatimento cancelado",
    u"Recebimento de instrução para conceder desconto", u"Desconto concedido",
    u"Recebimento de instrução para cancelar desconto", u"Desconto cancelado",
    u"Recebimento de instrução para alterar dados", u"Dados alterados",
    u"Recebimento de instrução para alterar vencimento", u"Vencimento alterado", nullptr, nullptr,
    u"Recebimento de instrução para protestar título", u"Título protestado",
    u"Recebimento de instrução para sustar protesto", u"Protesto sustado", nullptr, u"Debitado em conta",
    u"Recebimento de instrução para alterar nome do sacado", u"Nome do sacado alterado",
    u"Recebimento instrução para alterar endereço do sacado", u"Endereço do sacado alterado",
    u"Título encaminhado para cartório", u"Título retirado do cartório",
    u"Recebimento de instrucão para dispensar juros", u"Juros dispensados", u"Manutenção de título vencido",
    u"Recebimento de instrução para alterar tipo de cobrança", u"Tipo de cobrança alterado", u"Despesas com protesto",
    u"Despesas com sustação de protesto", nullptr, nullptr, nullptr, u"Protesto ou sustação estornado",
    u"Débito de tarifas", nullptr, u"Outra ocorrência de retorno",
};

QString layoutTexto(TLayoutArquivo layout)
{
    switch (layout) {
    case laCNAB240: return QStringLiteral("CNAB240");
    case laCNAB400: return QStringLiteral("CNAB400");
    default: return QStringLiteral("Outro");
    }
}

QString movimentoTexto(TTipoMovimento movimento)
{
    switch (movimento) {
    case tmRemessa: return QStringLiteral("Remessa");
    case tmRetorno: return QStringLiteral("Retorno");
    case tmRemessaTeste: return QStringLiteral("Remessa - Teste");
    case tmRetornoTeste: return QStringLiteral("Retorno - Teste");
    default: return QStringLiteral("Outro");
    }
}

// A date not set is shown as day 0, 1899-12-30, as CobDataArquivo writes it, so the header line is
// never left without a date.
QString dataArquivo(const QDateTime &data)
{
    return DateTimeToStr(data.isNull() ? QDateTime(QDate(1899, 12, 30), QTime(0, 0)) : data);
}

// Blanks alone count as empty. Callers use this only to decide whether a line appears; the text
// itself is then printed with its own blanks unless they trim it.
bool preenchido(const QString &texto)
{
    return !texto.trimmed().isEmpty();
}

// Builds the report line by line in m_linhas while walking the titles once. It keeps only a
// reference to the batch, which must outlive it. Montar does not clear m_linhas, so a second call
// on the same object would append a second report to the first.
class MontadorRelatorio
{
public:
    explicit MontadorRelatorio(const TCobranca &cobranca) : m_cobranca(cobranca) {}

    QStringList Montar()
    {
        cabecalho();
        // One scratch title is handed to Ler on every pass. titulo() turns what Ler returns into
        // text before the next pass, so nothing may hold on to that reference longer.
        TCobTitulo trabalho;
        for (int i = 0; i < m_cobranca.Titulos.Count(); ++i)
            titulo(m_cobranca.Titulos.Ler(i, trabalho));
        return m_linhas;
    }

private:
    void linha(const QString &texto) { m_linhas << texto; }
    void data(const char16_t *rotulo, const QDateTime &valor)
    {
        // A date not set drops the whole line, label included, unlike the file date of the header.
        if (!valor.isNull())
            linha(rotulo + CobFormatarData(valor));
    }
    // Prints zero and negative amounts too; positivo is the variant that leaves them out.
    void valor(const char16_t *rotulo, Currency v) { linha(rotulo + CobFormatarValor(v)); }
    void positivo(const char16_t *rotulo, Currency v)
    {
        if (v.IsPositive())
            valor(rotulo, v);
    }
    void texto(const char16_t *rotulo, const QString &v)
    {
        if (preenchido(v))
            linha(rotulo + v);
    }

    void cabecalho()
    {
        linha(QString(80, u'='));
        linha({});
        linha(u"Nome do arquivo  : " + m_cobranca.NomeArquivo);
        linha(u"Número do arquivo: " + QString::number(m_cobranca.NumeroArquivo));
        linha(u"Data do arquivo  : " + dataArquivo(m_cobranca.DataArquivo));
        linha(u"Layout do arquivo: " + layoutTexto(m_cobranca.LayoutArquivo));
        linha(u"Tipo de movimento: " + movimentoTexto(m_cobranca.TipoMovimento));
        linha({});
        linha(QString(80, u'='));
    }

    void titulo(const TCobTitulo &t)
    {
        linha({});
        // An empty answer means the occurrence has no wording in the table, for example 18,
        // toRetornoLiquidadoEmCartorio, and the line then carries the general phrase instead of a
        // bare label.
        const QString ocorrencia = CobTextoOcorrencia(t.TipoOcorrencia);
        linha(u"Tipo ocorrência  : " + (ocorrencia.isEmpty() ? QStringLiteral("Outra ocorrência não identificada") : ocorrencia));
        texto(u"Motivo rejeição  : ", t.MotivoRejeicaoComando);
        texto(u"Seu número       : ", t.SeuNumero);
        // The check digit is asked for only when there is a number to print and the account has
        // ImprimirDigitoBoleto equal to 1; otherwise the number stands without a hyphen.
        if (preenchido(t.NossoNumero))
            linha(u"Nosso número     : " + t.NossoNumero
                  + (t.Cedente.ContaBancaria.ImprimirDigitoBoleto == 1 ? u'-' + t.DigitoNossoNumero() : QString()));
        texto(u"Carteira         : ", t.Carteira);
        texto(u"Número documento : ", t.NumeroDocumento);
        data(u"Data documento   : ", t.DataDocumento);
        data(u"Data vencimento  : ", t.DataVencimento);
        data(u"Data ocorrência  : ", t.DataOcorrencia);
        data(u"Data crédito     : ", t.DataCredito);
        // The document amount is printed even when zero, so each title shows at least this amount.
        valor(u"Valor documento  : ", t.ValorDocumento);
        positivo(u"Despesa cobrança : ", t.ValorDespesaCobranca);
        data(u"Abatimento até   : ", t.DataAbatimento);
        positivo(u"Valor abatimento : ", t.ValorAbatimento);
        comData(t.ValorDesconto, t.DataDesconto, u"Desconto até     : ", u"Vr. desconto/dia : ", u"Valor desconto   : ");
        comData(t.ValorMoraJuros, t.DataMoraJuros, u"Juros a partir de: ", u"Valor juros/dia  : ", u"Valor mora/juros : ");
        positivo(u"Outros acréscimos: ", t.ValorOutrosCreditos);
        positivo(u"Valor IOF        : ", t.ValorIOF);
        // The net credit is worked out here and only for a title with a credit date. A document of
        // 100,00 with 2,50 of collection expense, 5,00 of discount and 1,20 of interest gives
        // 93,70. ValorOutrasDespesas is taken off as well, though no line of its own shows it.
        if (!t.DataCredito.isNull())
            valor(u"Valor do crédito : ", t.ValorDocumento - t.ValorDespesaCobranca - t.ValorAbatimento - t.ValorDesconto
                                              + t.ValorMoraJuros + t.ValorOutrosCreditos - t.ValorOutrasDespesas);
        data(u"Protestar em     : ", t.DataProtesto);
        data(u"Baixar em        : ", t.DataBaixa);

        linha(QStringLiteral("CEDENTE"));
        parte(t.Cedente);
        // Code and digit are joined for the test, so either one is enough to print the line, and
        // the hyphen appears even if the other is blank.
        if (preenchido(t.Cedente.CodigoCedente + t.Cedente.DigitoCodigoCedente))
            linha(u" Código cedente  : " + t.Cedente.CodigoCedente.trimmed() + u'-' + t.Cedente.DigitoCodigoCedente.trimmed());
        linha(QStringLiteral("SACADO"));
        parte(t.Sacado);
        const QString instrucoes = CobTextoInstrucoes(t.Instrucoes);
        if (preenchido(instrucoes)) {
            linha(QStringLiteral("<INSTRUÇÕES>     :"));
            // Cuts the last two characters, so this depends on how CobTextoInstrucoes ends its
            // text and must follow any change there. chopped needs a text of at least two
            // characters, which is one more reason to stay inside the test above.
            linha(instrucoes.chopped(2));
        }
        linha({});
        linha(QString(80, u'-'));
    }

    // An amount with an until-date prints the date and a per-day value; alone, the amount.
    void comData(Currency v, const QDateTime &ate, const char16_t *rotuloData, const char16_t *rotuloDia,
                 const char16_t *rotuloValor)
    {
        // The amount decides first: with zero or less, nothing is printed even if the date is set.
        if (!v.IsPositive())
            return;
        // For a discount of 5,00, no date gives the single line "Valor desconto", while a date
        // gives "Desconto até" followed by "Vr. desconto/dia".
        if (ate.isNull()) {
            valor(rotuloValor, v);
            return;
        }
        data(rotuloData, ate);
        valor(rotuloDia, v);
    }

    // Shared by the CEDENTE and SACADO blocks. The name line is always written; address and bank
    // lines appear only when their tests find something.
    void parte(const TCobPessoa &p)
    {
        switch (p.TipoInscricao) {
        case tiPessoaFisica:
            linha(u" Nome / CPF      : " + p.Nome + u" / " + AplicarMascara(u"!###\\.###\\.###\\.###\\-##;0; ", p.NumeroCPFCGC));
            break;
        case tiPessoaJuridica:
            // The mask has 14 places, so 12345678000195 becomes 12.345.678/0001-95. Its leading
            // "!" aligns a shorter number to the right.
            linha(u" Nome / CNPJ     : " + p.Nome + u" / " + AplicarMascara(u"!##\\.###\\.###\\/####\\-##;0; ", p.NumeroCPFCGC));
            break;
        // Any other kind of registration has no known shape, so its number is printed as stored.
        default:
            linha(u" Nome / Inscrição: " + p.Nome + u" / " + p.NumeroCPFCGC);
        }
        const TCobEndereco &e = p.Endereco;
        // One filled part is enough for the line, and the separators of the empty parts are still
        // written.
        if (preenchido(e.Rua + e.Numero + e.Complemento + e.Bairro + e.Cidade + e.Estado + e.CEP))
            linha(u" Endereço        : " + e.Rua + u' ' + e.Numero + u' ' + e.Complemento + u" - " + e.Bairro + u" - "
                  + e.Cidade + u" - " + e.Estado + u" - " + AplicarMascara(u"#####\\-##;0; ", e.CEP));
        const TCobContaBancaria &c = p.ContaBancaria;
        // The bank code alone decides this line; an agency or account without it is not printed.
        if (preenchido(c.Banco.Codigo()))
            linha(u" Banco/Ag./Conta : " + c.Banco.Codigo() + u'-' + c.Banco.Digito() + u" - " + c.Banco.Nome() + u" / "
                  + c.CodigoAgencia.trimmed() + u" / " + c.NumeroConta.trimmed() + u'-' + c.DigitoConta.trimmed());
    }

    const TCobranca &m_cobranca;
    QStringList m_linhas;
};

} // namespace

QString CobTextoOcorrencia(TTipoOcorrencia ocorrencia)
{
    // The enum is stored in one byte and could hold up to 255, so the value is checked against the
    // table before indexing. Out of range and nullptr both end as an empty string, which callers
    // test for.
    const char16_t *texto = ocorrencia < textosOcorrencia.size() ? textosOcorrencia[ocorrencia] : nullptr;
    return texto ? QString::fromUtf16(texto) : QString();
}

QStringList TCobranca::Relatorio() const
{
    // A fresh builder for each call keeps the lines of one report out of the next.
    return MontadorRelatorio(*this).Montar();
}
