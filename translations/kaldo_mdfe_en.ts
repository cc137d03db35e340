<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US" sourcelanguage="pt_BR">
<context>
    <name>TF_MDFe</name>
    <message>
        <source>Manifesto Eletrônico de Documentos Fiscais - MDFe</source>
        <translation>Electronic Manifest of Fiscal Documents - MDFe</translation>
    </message>
    <message>
        <source>&amp;Sair</source>
        <translation>E&amp;xit</translation>
    </message>
</context>
<context>
    <name>U_Library</name>
    <message>
        <source>Data/hora do servidor é muito diferente do computador local.</source>
        <translation>The server's date/time is very different from the local computer's.</translation>
    </message>
</context>
<context>
    <name>siLang_F_EntryGrid5</name>
    <message>
        <source>Listagem </source>
        <comment>IDS_0</comment>
        <translation>Report</translation>
    </message>
</context>
<context>
    <name>siLang_F_DetailGrid5</name>
    <message>
        <source>Deseja excluir registro?</source>
        <comment>IDS_0</comment>
        <translation>Do you delete record?</translation>
    </message>
    <message>
        <source>Dados alterados. Deseja gravar o registro?</source>
        <comment>IDS_1</comment>
        <translation>Do you save record?</translation>
    </message>
</context>
</TS>
