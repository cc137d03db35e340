<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="es_ES" sourcelanguage="pt_BR">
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
</context>
<context>
    <name>U_Library</name>
    <message>
        <source>Data/hora do servidor é muito diferente do computador local.</source>
        <translation>La fecha/hora del servidor es muy diferente de la del ordenador local.</translation>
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
</TS>
