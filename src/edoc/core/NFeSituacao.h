#pragma once
// The status writers of kaldo_nfe.nota_fiscal: each its own transaction
// (joined when the caller has one), with its values bound, raising its lead
// text followed by the database's message. Window-free; one writer per open
// console keeps its statements prepared.
#include "platform/core/TQuery.h"

class TSituacaoNFe
{
public:
    TSituacaoNFe();

    // situacao 'D'. Lead: "Problemas ao setar a NFe em digitação\r".
    void setarSituacaoNFeDigitacao(qlonglong idNota);

    // Statements prepared on the server so far.
    int PrepareCount() const;

private:
    TQuery m_digitacao;
};
