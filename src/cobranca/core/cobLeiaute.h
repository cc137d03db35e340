#pragma once
// Pieces shared by the banks' file layouts.
#include "cobranca/core/cobArquivoTexto.h"
#include "cobranca/core/cobCobranca.h"
#include "cobranca/core/cobRegistro.h"

#include <algorithm>
#include <cstddef>
#include <functional>

namespace cob {

// "01", "02", "03" of the CNAB 400 files.
QString CodigoInscricao400(TTipoInscricao tipo);
TTipoInscricao LerInscricao400(QStringView codigo);
// Sets `campo` to `valor` unless it holds it already, so a value that
// repeats from record to record keeps one shared text; a text no one else
// holds takes the new value in its own buffer when it fits.
inline void Atribuir(QString &campo, QStringView valor)
{
    // A field that changes from record to record (a number) differs at its
    // end: looked at there first.
    if (campo.size() == valor.size() && (valor.isEmpty() || campo.back() == valor.back()) && campo == valor)
        return;
    if (campo.isDetached() && campo.capacity() >= valor.size()) {
        campo.resize(valor.size());
        std::copy(valor.begin(), valor.end(), campo.begin());
    } else {
        campo = valor.toString();
    }
}
// Street, number and complement as one text.
QString EnderecoLinha(const TCobEndereco &endereco);
// Positions 275-351 of a CNAB 400 detail: the payer's address.
void EnderecoSacado400(TCobRegistroSaida &registro, const TCobPessoa &sacado);
// The trailer of a CNAB 400 remittance: "9" and the count of its records.
QString TrailerRemessa400(int titulos);
// The amounts and payer name a CNAB 400 return detail carries at the same places.
void LerValoresRetorno400(const TCobRegistroEntrada &registro, TCobTitulo &titulo);

[[noreturn]] void FalhaOcorrenciaRemessa(const TCobTitulo &titulo);

struct TCodigoOcorrencia
{
    TTipoOcorrencia ocorrencia;
    const char16_t *codigo;
};
// The remittance code of the title's command in a layout's table; a command
// the table lacks stops the remittance.
template <std::size_t N>
QString CodigoOcorrenciaRemessa(const TCodigoOcorrencia (&tabela)[N], const TCobTitulo &titulo)
{
    for (const TCodigoOcorrencia &linha : tabela)
        if (linha.ocorrencia == titulo.TipoOcorrencia)
            return QString::fromUtf16(linha.codigo);
    FalhaOcorrenciaRemessa(titulo);
}
// The first line of a return; an empty return is refused.
QString PrimeiraLinhaRetorno(TCobFonteLinhas &retorno);

// The header of a CNAB 400 return: its checks and the fields every title
// and the batch take from it. `posicaoNumero` is where the file number starts.
void LerCabecalhoRetorno400(const TCobRegistroEntrada &registro, TCobTitulo &titulo, TCobranca &cobranca,
                            const QString &textoNaoRetorno, const QString &codigo, const QString &nome, int posicaoNumero);

// Reads a CNAB 400 return: the header through `cabecalho`, then every line
// between header and trailer that starts with "1" through `detalhe` into
// one work title, a copy of which joins the batch. Titles read before a
// failure stay in the batch.
// The lines come one at a time, so the file is never held whole.
using TLeitorRegistro = std::function<void(const TCobRegistroEntrada &, TCobTitulo &)>;
bool LerRetorno400(TCobranca &cobranca, TCobFonteLinhas &retorno, const TLeitorRegistro &cabecalho,
                   const TLeitorRegistro &detalhe);

} // namespace cob
