#include "cobranca/core/cobTituloCompacto.h"

#include <type_traits>

namespace {

// Every field TCobTitulo::Assign carries over, in one fixed order, for the
// title being kept (const) and for the one being filled.
template <class V, class Pessoa>
void percorrerPessoa(V &v, Pessoa &p)
{
    v.Escalar(p.TipoInscricao);
    v.Texto(p.NumeroCPFCGC);
    v.Texto(p.Nome);
    v.Texto(p.EnderecoCedente);
    v.Texto(p.RazaoSocial);
    auto &e = p.Endereco;
    v.Texto(e.Rua);
    v.Texto(e.Numero);
    v.Texto(e.Complemento);
    v.Texto(e.Bairro);
    v.Texto(e.Cidade);
    v.Texto(e.Estado);
    v.Texto(e.CEP);
    v.Texto(e.EMail);
    auto &c = p.ContaBancaria;
    v.Banco(c.Banco);
    v.Texto(c.CodigoAgencia);
    v.Texto(c.DigitoAgencia);
    v.Texto(c.PostoAgencia);
    v.Texto(c.NumeroConta);
    v.Texto(c.DigitoConta);
    v.Texto(c.NomeCliente);
    v.Texto(c.TipoConta);
    v.Texto(c.UsoBanco);
    v.Texto(c.TipoContrato);
    v.Texto(c.NumeroContrato);
    v.Texto(c.DigitoContrato);
}

template <class V, class Titulo>
void percorrer(V &v, Titulo &t)
{
    v.Texto(t.OcorrenciaOriginal);
    v.Texto(t.MotivoRejeicaoComando);
    v.Texto(t.LocalPagamento);
    v.Texto(t.SeuNumero);
    v.Texto(t.NossoNumero);
    v.Texto(t.NumeroDocumento);
    v.Texto(t.Carteira);
    v.Texto(t.Parcela);
    percorrerPessoa(v, t.Cedente);
    v.Texto(t.Cedente.CodigoConvenio);
    v.Texto(t.Cedente.CodigoCedente);
    v.Texto(t.Cedente.DigitoCodigoCedente);
    v.Texto(t.Cedente.LinhaDigitavelRecibPagador);
    v.Escalar(t.Cedente.Cedente7posicoes);
    percorrerPessoa(v, t.Sacado);
    percorrerPessoa(v, t.SacadoAvalista);

    v.Escalar(t.TipoOcorrencia);
    v.Escalar(t.AceiteDocumento);
    v.Escalar(t.ImprimeComprovanteEntrega);
    v.Escalar(t.ImprimeFichaRegistro);
    v.Escalar(t.EspecieDocumento);
    v.Escalar(t.EmissaoBoleto);
    v.Escalar(t.TipoIdentificadorBoleto);
    v.Escalar(t.CobrancaRegistrada);
    v.Escalar(t.GeraObsevacaoPadraoVariaveis);

    v.Data(t.DataProcessamento);
    v.Data(t.DataDocumento);
    v.Data(t.DataVencimento);
    v.Data(t.DataOcorrencia);
    v.Data(t.DataCredito);
    v.Data(t.DataAbatimento);
    v.Data(t.DataDesconto);
    v.Data(t.DataMoraJuros);
    v.Data(t.DataProtesto);
    v.Data(t.DataBaixa);

    v.Valor(t.ValorDocumento);
    v.Valor(t.ValorDespesaCobranca);
    v.Valor(t.ValorAbatimento);
    v.Valor(t.ValorDesconto);
    v.Valor(t.ValorMoraJuros);
    v.Valor(t.ValorIOF);
    v.Valor(t.ValorOutrasDespesas);
    v.Valor(t.ValorOutrosCreditos);
    v.Valor(t.DescontoAbatimento);
    v.Valor(t.ValorCobrado);

    v.Instrucoes(t.Instrucoes);
}

constexpr int maxTextos = 128, maxDatas = 16, maxValores = 16;

// A new title's fields, in the walk's order.
struct TPadroes
{
    std::vector<QString> textos;
    std::vector<QDateTime> datas;
    std::vector<Currency> valores;

    void Texto(const QString &x) { textos.push_back(x); }
    void Banco(const TCobBanco &b) { textos.push_back(b.Codigo()); }
    void Data(const QDateTime &x) { datas.push_back(x); }
    void Valor(Currency x) { valores.push_back(x); }
    template <class E>
    void Escalar(const E &) {}
    void Instrucoes(const QStringList &) {}
};

const TPadroes &padroes()
{
    static const TPadroes p = [] {
        const TCobTitulo novo;
        TPadroes colhidos;
        percorrer(colhidos, novo);
        Q_ASSERT(colhidos.textos.size() <= maxTextos && colhidos.datas.size() <= maxDatas
                 && colhidos.valores.size() <= maxValores);
        return colhidos;
    }();
    return p;
}

bool mesmoTexto(const QString &a, const QString &b)
{
    return a.isNull() == b.isNull() && a == b;
}

} // namespace

// Keeps what differs from a new title.
struct TCobGravadorCompacto
{
    explicit TCobGravadorCompacto(TCobTituloCompacto &compacto) : c(compacto) {}

    TCobTituloCompacto &c;
    const TPadroes &p = padroes();
    const QString *textos[maxTextos];
    const QDateTime *datas[maxDatas];
    Currency valores[maxValores];
    int nTextos = 0, nDatas = 0, nValores = 0, nEscalares = 0;
    int iTexto = 0, iData = 0, iValor = 0;

    void Texto(const QString &x)
    {
        if (!mesmoTexto(x, p.textos[iTexto])) {
            c.m_textosPresentes[iTexto / 64] |= std::uint64_t(1) << (iTexto % 64);
            textos[nTextos++] = &x;
        }
        ++iTexto;
    }
    void Banco(const TCobBanco &b) { Texto(b.Codigo()); }
    void Data(const QDateTime &x)
    {
        if (!(x.isNull() && p.datas[iData].isNull())) {
            c.m_datasPresentes |= std::uint16_t(1u << iData);
            datas[nDatas++] = &x;
        }
        ++iData;
    }
    void Valor(Currency x)
    {
        if (x != p.valores[iValor]) {
            c.m_valoresPresentes |= std::uint16_t(1u << iValor);
            valores[nValores++] = x;
        }
        ++iValor;
    }
    template <class E>
    void Escalar(const E &x)
    {
        c.m_escalares[nEscalares++] = std::int32_t(x);
    }
    void Instrucoes(const QStringList &x) { c.m_instrucoes = x; }

    void Guardar()
    {
        c.m_textos.reserve(nTextos);
        for (int i = 0; i < nTextos; ++i)
            c.m_textos.push_back(*textos[i]);
        c.m_datas.reserve(nDatas);
        for (int i = 0; i < nDatas; ++i)
            c.m_datas.push_back(*datas[i]);
        c.m_valores.assign(valores, valores + nValores);
    }
};

// Writes the kept fields back, a new title's where none was kept.
struct TCobLeitorCompacto
{
    explicit TCobLeitorCompacto(const TCobTituloCompacto &compacto) : c(compacto) {}

    const TCobTituloCompacto &c;
    const TPadroes &p = padroes();
    int iTexto = 0, iData = 0, iValor = 0, nEscalares = 0;
    int kTexto = 0, kData = 0, kValor = 0;

    const QString &proximoTexto()
    {
        const bool presente = c.m_textosPresentes[iTexto / 64] >> (iTexto % 64) & 1;
        const QString &x = presente ? c.m_textos[kTexto++] : p.textos[iTexto];
        ++iTexto;
        return x;
    }
    void Texto(QString &x) { x = proximoTexto(); }
    void Banco(TCobBanco &b) { b.SetCodigo(proximoTexto()); }
    void Data(QDateTime &x)
    {
        x = c.m_datasPresentes >> iData & 1 ? c.m_datas[kData++] : p.datas[iData];
        ++iData;
    }
    void Valor(Currency &x)
    {
        x = c.m_valoresPresentes >> iValor & 1 ? c.m_valores[kValor++] : p.valores[iValor];
        ++iValor;
    }
    template <class E>
    void Escalar(E &x)
    {
        x = E(c.m_escalares[nEscalares++]);
    }
    void Instrucoes(QStringList &x) { x = c.m_instrucoes; }
};

TCobTituloCompacto::TCobTituloCompacto(const TCobTitulo &origem)
{
    TCobGravadorCompacto gravador{*this};
    percorrer(gravador, origem);
    gravador.Guardar();
}

void TCobTituloCompacto::Preencher(TCobTitulo &destino) const
{
    TCobLeitorCompacto leitor{*this};
    percorrer(leitor, destino);
}
