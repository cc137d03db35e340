<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="es_ES" sourcelanguage="pt_BR">
<context>
    <name>DocumentosMDFe</name>
    <message>
        <source>Atenção! Este documento ja está vinculado ao MDFe. Por favor, verifique.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Atenção! Este CTe contem a NFe Chave </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source> e esta por sua vez, ja está vinculada ao MDFe. Por favor, verifique.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Atenção! Esta NFe está vinculada ao CTe Chave </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source> e este por sua vez, ja está vinculado ao MDFe. Por favor, verifique.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Atenção! Esse Destinatário encontra-se inativado no Sistema. Verificar o Cadastro de Entidades! </source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>MDFeDetalheRegras</name>
    <message>
        <source>Motorista não Informado!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Atenção! Esse Motorista encontra-se inativado no Sistema. Verificar o Cadastro de Entidades! </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Problemas ao Fechar MDFe!</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>QObject</name>
    <message>
        <source>O Arquivo informado já existe. </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Deseja sobrescrever o arquivo existente?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Não foi possível iniciar o Microsoft Excel ou o OpenOffice.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Verifique se algum destes softwares estão instalado!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>.:: Advertência ::.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TF_Consult_Form5</name>
    <message>
        <source>Fechar a janela</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Localizar</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Localiza um registro</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Detalhes</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Exibir detalhes do item selecionado</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Imprime</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Imprimir os dados da consulta</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Gráfico</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Exibir o gráfico da consulta</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TF_DetailGrid5</name>
    <message>
        <source>&amp;Novo</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Gravar e inserir um registro</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Grava</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Gravar e fechar a tela</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Sair</source>
        <translation type="unfinished">&amp;Salir</translation>
    </message>
    <message>
        <source>Fechar a janela</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Adiciona</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Modifica</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Exclui</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TF_DetalhesComponentePagFrete</name>
    <message>
        <source>Detalhes Componentes do Pagamento do Frete</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Tipo</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Valor Componente</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Descrição</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TF_DetalhesInfoPagPrazo</name>
    <message>
        <source>Detalhes Informações do Pagamento a Prazo</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Vencimento</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Valor Parcela</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TF_EntryGrid5</name>
    <message>
        <source>&amp;Novo</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cria um novo registro</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Altera</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Altera o registro corrente</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Exclui</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Exclui o registro corrente</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Localiza</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Localiza um registro</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Pesquisa</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Filtro</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Filtra os dados</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Imprime</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Imprime relatório de conferência</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Sair</source>
        <translation type="unfinished">&amp;Salir</translation>
    </message>
    <message>
        <source>Fechar a janela</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TF_FiltroGlobal2</name>
    <message>
        <source>Filtro</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;OK</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Cancela</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Critério de Seleção</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Campo</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Operador</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Valor</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Data Inválida!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Formato válido : DD/MM/AAAA</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Erro no Critério de Seleção!</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TF_Global_Form</name>
    <message>
        <source>&lt;Inserir um Título&gt;</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TF_Global_Form5</name>
    <message>
        <source>&lt;Inserir um Título&gt;</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TF_MDFe</name>
    <message>
        <source>Manifesto Eletrônico de Documentos Fiscais - MDFe</source>
        <translation>Manifiesto Electrónico de Documentos Fiscales - MDFe</translation>
    </message>
    <message>
        <source>&amp;Sair</source>
        <translation>&amp;Salir</translation>
    </message>
    <message>
        <source>e&amp;Doc</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Imprime relatório de conferência</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Empresa</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Emitente</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Motorista</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>MDFe</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Veículo</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>CTe Embarcado</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>até</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Período Emissão</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Encerrados</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Selecionar Todos</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Desmarcar Todos</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Inverter Seleção</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Chave</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Mod.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Esp.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Série</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Documento</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Situação</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Modo</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Emissão</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Valor Total</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Peso Total</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Atenção! Esse Emitente encontra-se inativado no Sistema. Verificar o Cadastro de Entidades! </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ATENÇÃO: Código do Motorista inválido!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Atenção! Esse Motorista encontra-se inativado no Sistema. Verificar o Cadastro de Entidades! </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ATENÇÃO: Código do Veículo inválido!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ATENÇÃO: MDFe inválido!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Série: </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source> -  Chave: </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source> -  Data Emissão: </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Atenção! Informe o Emitente!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Operação não permitida! Empresa relacionada ao Emitente diferente da empresa selecionada!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>É obrigatório escolher o emitente antes de gerenciar a transmissão do MDFe!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Por favor selecione um MDFe para continuar!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>O console de documentos eletrônicos ainda não está disponível. Os MDFe selecionados ficaram reservados para a transmissão.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TF_MDFeDetalhe</name>
    <message>
        <source>Prestação de Serviço de Transporte</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Transportador de Carga Própria</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Rodoviário</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Aéreo</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Aquaviário</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ferroviário</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Não selecionado</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Tonelada</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Liberar Emissão</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Liberar a Emissão</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Empresa</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Emitente</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>CNPJ</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>IE</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>CEP</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Endereço</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Número</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Bairro</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cidade</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>UF</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>País</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Chave de Acesso</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Categoria</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Dados</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Documentos</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Transporte</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Totais</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Observações</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Carregamento</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>UF Inicial</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>CEP Inicial</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Série / Número</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Data Emissão</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Modalidade</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Forma Emissão</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Data Saída</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Tipo Emitente</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>UF Final</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Tipo Transportador</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>CEP Final</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Tipo Carga</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Produto Predominante</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Classificação Fiscal</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>GTIN</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>CTe</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>CT Papel</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>NFe</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Inclui</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Altera</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Exclui</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Veículo</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Vale Pedágio</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Percurso</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Contratante</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Seguro</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Pagamento de Frete</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Placa</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Renavan</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Proprietário</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Veículo Tração</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Reboque %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>RNTRC Veículo</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>RNTRC</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Motorista</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>CIOT</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>CPF</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Nome</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Código Sefaz</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Estado</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Qtde. CTe</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Qtde. CT</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Qtde. NFe</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Qtde. NF</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Valor Mercadoria</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Unidade</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Peso Bruto</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Lacres</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Lacre</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Observações Gerais</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Informações Adicionais de Interesse do Fisco</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Detalhes Manifesto Eletrônico de Documentos Fiscais - MDFe</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Inclui Motorista</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Alterar Motorista</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Exclui Motorista</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Inclui Vale Pedágio</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Altera Vale Pedágio</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Exclui Vale Pedágio</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Inclui Documento</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Altera Documento</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Exclui Documento</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Inclui Percurso</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Exclui Percurso</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Inclui Lacre</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Exclui Lacre</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Operação não permitida! Empresa relacionada ao Emitente diferente da empresa selecionada!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Atenção! Esse Emitente encontra-se inativado no Sistema. Verificar o Cadastro de Entidades! </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Atenção! Categoria não localizada!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ATENÇÃO! Produto não localizado, por favor verifique!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Atenção! CEP Não Cadastrado!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Atenção! É obrigatório informar o contratante caso os campos relativos a CIOT e CNPJ responsável e o vale pedágio não forem informados!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Atenção! É obrigatório informar a averbação do seguro quando o emitente se trata de um prestador de serviços!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Atenção! Operação não permitida, o MDFe está cancelado!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Atenção! Operação não permitida, o MDFe já foi transmitido!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Retornar Digitação</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Liberar Emissão</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Veículo inválido ou não cadastrado.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Veículo já foi Informado.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>O Número RNTRC do Veículo </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source> não foi preenchido no cadastro de Bens.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Já foi informado um Veículo com o Tipo Rodado Cavalo Mecânico.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TF_MDFeDetalheLacre</name>
    <message>
        <source>Detalhe MDFe Lacre</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Lacre</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TF_MDFeDetalheMotorista</name>
    <message>
        <source>ATENÇÃO: Código do Motorista inválido!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Atenção! Esse Motorista encontra-se inativado no Sistema. Verificar o Cadastro de Entidades! </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Detalhe MDFe Motorista</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Motorista</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>CPF</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Nome</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TF_MDFeDetalheSeguro</name>
    <message>
        <source>Número Averbação</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Detalhe Seguro</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Responsável Seguro</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Nome Seguradora</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Número Apólice</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>CNPJ Responsável</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>CNPJ Seguradora</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Averbação</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Inclui Percurso</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Exclui Percurso</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Emitente do MDF-e</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Tomador de Serviço</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Atenção! É obrigatório informar a averbação!</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TF_MDFeDetalheValePedagio</name>
    <message>
        <source>Detalhe MDFe Vale Pedágio</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>CNPJ Fornecedor</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Número Comprovante</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>CNPJ Responsável Pagamento</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Valor</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Tipo</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Combinação Veicular</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TF_Notify</name>
    <message>
        <source>Notificação</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Enviar</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Enviar Notificação</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Remetente</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Assunto</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Selecionar o Assunto</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Mensagem</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Destinatários</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Selecionar Todos</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Desmarcar Todos</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Inverter Seleção</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Anexo</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Arquivo</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Tamanho</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Anexar Arquivo</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Remover Anexo</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Código</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Razão Social</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>e-mail</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ATENÇÃO: O Arquivo &quot; %1&quot; já foi anexado. Por favor verifique.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Deseja Enviar as Notificações?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ATENÇÃO! Não existe(m) destinatário(s) selecionado(s). Por favor verifique.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Notificações Geradas com Sucesso!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Erro: </source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TF_PesquisaGlobal</name>
    <message>
        <source>Pesquisa </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;OK</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Cancela</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Pesquisar</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Modo de Pesquisa:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Conteúdo</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Considera o conteúdo do campo para executar a pesquisa</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Iniciado por</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Considera o início do campo para executar a pesquisa</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Finalizado por</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Considera o final do campo para executar a pesquisa</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Erro no filtro!</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TF_PesquisaGlobal2</name>
    <message>
        <source>&amp;Pesquisar</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Localizar</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TF_PesquisaGlobal5</name>
    <message>
        <source>&amp;Localizar</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Localiza um registro</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Localizar</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TF_Preview</name>
    <message>
        <source>Visualização</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Sair</source>
        <translation type="unfinished">&amp;Salir</translation>
    </message>
    <message>
        <source>Fechar a janela</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Imprime</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Imprimir o relatório</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Primeira página</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Página anterior</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Próxima página</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Última página</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Paginação</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ir para a página ...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Zoom</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Largura da Página</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Página Inteira</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Tamanho Normal</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Imprime</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ir para página ...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Sair</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TF_Print_Form</name>
    <message>
        <source>Relatorio</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Visualiza</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Exibe o relatório no vídeo</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Imprime</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Imprime o relatório</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Sair</source>
        <translation type="unfinished">&amp;Salir</translation>
    </message>
    <message>
        <source>Fecha a tela</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TF_Print_Form5</name>
    <message>
        <source>Relatorio</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Visualiza</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Exibir o relatório em vídeo</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Imprime</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Imprimir o relatório</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>E&amp;xportar</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Envia</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Enviar E-mail</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Sair</source>
        <translation type="unfinished">&amp;Salir</translation>
    </message>
    <message>
        <source>Fechar a janela</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Relatório</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Erro ao Gerar Arquivo! Por favor verifique se esta instalado o programa: Office ou OpenOffice.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Exportação concluída! </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Deseja visualizar a planilha?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>.:: Processo Concluído ::.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Relatório exportado com sucesso</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TF_ProcessarContabilizacaoInconsistencia</name>
    <message>
        <source>Inconsistências Contábeis</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Imprime</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Imprimir o relatório</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Empresa</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Data</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Chave</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Espécie</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Documento</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Descrição</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Relação Inconsistências Contabilização</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Empresa:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Período:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Emissão:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Pag.:</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TF_RelatorioExportar</name>
    <message>
        <source>Exportar</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Salvar</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Salvar</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Caminho</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Formato</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Excel (*.xlsx)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Não foi informado o caminho para salvar o arquivo. Por favor, verifique!</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TF_Relatorio_Default5</name>
    <message>
        <source>Título do Relatório</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Emissão:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Página:</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TF_Single_Form</name>
    <message>
        <source>&amp;Sair</source>
        <translation type="unfinished">&amp;Salir</translation>
    </message>
    <message>
        <source>Cerra la pantalla</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Salir</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TF_Single_Form5</name>
    <message>
        <source>&amp;Sair</source>
        <translation type="unfinished">&amp;Salir</translation>
    </message>
    <message>
        <source>Fechar a tela</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TF_eDoc</name>
    <message>
        <source>Gerenciador e-Doc</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Envia</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Resolve</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cancela</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Imprime</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Preview</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Reenvia Email</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Exporta XML</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Inutiliza</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Documentos</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Certificados</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Comprovantes</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Encerra</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Monitoramento</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Termo Compromisso</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Selecionar Todos</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Desmarcar Todos</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Inverter Seleção</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Atualiza</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Consulta e Atualiza Status Serviço</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Motivo Contingência</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Utilizar Gerenciador eDoc</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Progresso</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Visualizar e Transmitir Documentos EPEC não Autorizados</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Transmitir</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Observações</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Inserir Condutor</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Nenhum documento eletrônico (Próprio) a ser gerenciado</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Atenção! &quot;Não poder ser efetuado o Envio do Documento Fiscal&quot;! Processo sem Controle.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Atenção! &quot;Não poder ser efetuado o Evento de Resolver&quot;! Processo sem Controle.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Atenção! &quot;Não poder ser efetuado o Cancelamento do Documento Fiscal&quot;! Processo sem Controle.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Falta Desenvolver!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ocorreu um erro ao tentar executar o processo solicitado. Segue abaixo o erro retornado.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ocorreu um erro ao configurar os Parâmetros do eDoc. Segue abaixo o erro retornado.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>O Modo &quot;FS-DA&quot; está desabilitado nos Parâmetros Comerciais.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Deseja realmente mudar o Modo de Transmissão?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Atenção! Falha de comunicação com o Manager eDoc! Verifique se ele está ativo. [</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Consultando Status do Serviço...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Atenção! </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Data de Validade do Certificado não encontrada!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Faltam </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source> Dia(s) para vencer o Certificado Digital!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>O Certificado Digital Vence Hoje!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>O Certificado Digital expirou!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Não foi possível localizar o certificado digital. Favor verifique o cadastro no Manager eDoc!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Intervalo para o Controle de Contingência EPEC não configurado nos Parametros da NFe. Por favor Verique!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Documentos em Contingência não Autorizados: %1 (Transmitir)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>A forma de emissão deve estar no Modo Normal para realizar as transmissões. Por Favor Verifique</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Buscando documentos eletrônicos...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Realizando download da NFS-e </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Realizando download da NF-e </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Donwload realizado com sucesso, abrindo arquivo ...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Documento eletrônico ainda não disponibilizado pela Sefaz...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Documento eletrônico salvo na pasta selecionada...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Buscando documento eletrônico...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Realizando download da CT-e </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Documento impresso na impressora padrão!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Deseja realmente Exportar o XML?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Xml gerado com Sucesso no caminho: </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>A(s) CTe(s) </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source> selecionada(s) não podem ser exportadas! Somente é permitido exportar XML de CTes Autorizadas ou Canceladas! </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Atenção! Selecione uma CTe para prosseguir! </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>A(s) nota(s) </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source> selecionada(s) não podem ser exportadas! Somente é permitido exportar XML de notas fiscais Autorizadas ou Canceladas! </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Atenção! Selecione uma nota para prosseguir! </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Atenção! Não foi possível transmitir MDFe: Documento %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Possui nota(s) em que a situação não está Autorizada, Cancelada ou Contingência.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Atenção! Selecione um MDFe para prosseguir! </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Atenção! Somente é permitido enviar MDFe em Digitação!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Utilize o botão resolver caso tenha MDFe em Processamento.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Atenção! Somente é permitido resolver MDFe em Processamento!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Utilize o botão enviar caso tenha MDFe em Digitação.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Atenção! Informe o motivo da Contingência para prosseguir! </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Atenção! Somente é possível utilizar o Resolve no modo Normal!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Deseja realmente Cancelar esta(s) MDFe(s)?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Não é permitido o cancelamento da(s) MDFe(s) </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source> pois somente é permitido o cancelamento de MDFe Autorizadas! </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Atenção! Selecione uma MDFe para prosseguir! </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Atenção! Somente é permitido cancelar uma MDFe na situação &quot;Autorizada&quot;!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Configurando Cancelamento...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Carregando dados Cancelamento...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Recebendo Retorno...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Deseja realmente Encerrar esta(s) MDFe(s)?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Atenção! Somente é permitido encerrar uma MDFe na situação &quot;Autorizada&quot;!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Configurando Encerramento...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Carregando dados Encerramento...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Processando retorno...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ocorreu um erro durante o Encerramento da MDFe.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Verifique a mensagem destacada em vermelho no campo &quot;Progresso&quot; !</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Configurando a Inserção do Condutor...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Condutor </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>não localizado...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Atenção! Somente é permitido inserir um novo condutor para uma MDFe na situação &quot;Autorizada&quot;!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Carregando dados Condutor...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Deseja reenviar o email da MDFe?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Para a(s) mdfe(s) </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source> selecionada(s) não é permitido envio de email! Somente é permitido enviar e-mail de MDFes Autorizadas ou Canceladas! </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Envio de Manifesto Eletrônico de Documentos Fiscais</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Segue em anexo o XML e o PDF do Manifesto Eletrônico de Documentos Fiscais</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Configurando envio de email...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Carregando parâmetros...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Enviando email...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Recuperando retorno...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>! MDFe: </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source> ! Destinatário :</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>O(s) MDFe(s) </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source> selecionado(s) não podem ser exportados! Somente é permitido exportar XML de MDFes Autorizados ou Cancelados! </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Recuperando XML</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Problemas ao exportar XML!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Selecione um mdfe para prosseguir!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Somente é permitido alterar observações de MDFe em digitaçao!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Solicitando alteração de modo ...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>recuperando retorno ...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Modo de Emissão alterado com sucesso para Contingência </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Informe o Motivo da Contingência.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Modo de Emissão alterado com sucesso para Normal</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Problemas ao alterar Modo! Verifique a mensagem em vermelho no campo Progresso!</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TF_eDocCancelamento</name>
    <message>
        <source>Cancelamento</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;OK</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Confirma os dados</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Sair</source>
        <translation type="unfinished">&amp;Salir</translation>
    </message>
    <message>
        <source>Fecha a tela</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Justificativa</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Motivo</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Desistência da Venda</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Novo Faturamento</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Recepção Física</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Pedido Destino</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Transferir Expedição</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Transferir Expedição do Pedido Origem para o Pedido Destino</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Realizou Transferência dos Produtos Expedidos</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source> Documentos com Leitor </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>A justificativa deve conter mais de 15 caracteres!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ATENÇÃO! Informe o Motivo do Cancelamento. Por favor verifique!</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TF_eDocObservacao</name>
    <message>
        <source>Observações</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Atenção! Existe mais de uma NFe selecionada. Esta observação será aplicada em todas NFe´s selecionadas.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cofirma a operação?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Atenção! Existe mais de uma CTe selecionada. Esta observação será aplicada em todas CTe´s selecionadas.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Atenção</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Problemas ao gravar Observações!</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TFilter</name>
    <message>
        <source>&amp;OK</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Cancela</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TFilter5</name>
    <message>
        <source>&amp;OK</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Cancela</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TPesquisaGlobalBase</name>
    <message>
        <source>Pesquisa </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;OK</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Cancela</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Tabela</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Maiúsculas</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Mi&amp;núsculas</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Idêntico</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>OK</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cancela</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TReportViewer</name>
    <message>
        <source>Gerando as páginas...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Página %1 de %2</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>U_Library</name>
    <message>
        <source>Data/hora do servidor é muito diferente do computador local.</source>
        <translation>La fecha/hora del servidor es muy diferente de la del ordenador local.</translation>
    </message>
</context>
<context>
    <name>siLang_F_DetailGrid5</name>
    <message>
        <source>Deseja excluir registro?</source>
        <comment>IDS_0</comment>
        <translation>Desea borrar el registro?</translation>
    </message>
    <message>
        <source>Dados alterados. Deseja gravar o registro?</source>
        <comment>IDS_1</comment>
        <translation>Desea gravar el registro?</translation>
    </message>
</context>
<context>
    <name>siLang_F_EntryGrid5</name>
    <message>
        <source>Listagem </source>
        <comment>IDS_0</comment>
        <translation>Listado</translation>
    </message>
</context>
</TS>
