#pragma once
// The statements both document-model windows read a model's queries with;
// each binds :ID_MODELO_DOCUMENTO (and :NOME_MASTER where named).
#include <QString>

// The data queries (PESQUISA null or 0) with their master's NOME
// (NOME_MASTER), top-level queries first.
QString QueriesDadosModelo();
// The names of the top-level data queries.
QString QueriesTopoModelo();
// The distinct names of the data queries whose master is :NOME_MASTER.
QString QueriesDetalheModelo();
