<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="ru_RU">
<context>
    <name>SessionStart</name>
    <message>
        <source>Режим класса не включён</source>
        <translation>Class mode is not on</translation>
    </message>
    <message>
        <source>Незавершённая работа</source>
        <translation>Unfinished work</translation>
    </message>
    <message>
        <source>Прошлый запуск программы был прерван, а отчёт не был сохранён. Продолжить с сохранёнными попытками?</source>
        <translation>The program&apos;s last run was interrupted before the report was saved. Continue with the attempts kept?</translation>
    </message>
    <message>
        <source>Продолжить</source>
        <translation>Continue</translation>
    </message>
    <message>
        <source>Начать заново</source>
        <translation>Start again</translation>
    </message>
</context>
<context>
    <name>orvel::app::IdentityDialog</name>
    <message>
        <source>Лабораторная работа в классе</source>
        <translation>Laboratory work in class</translation>
    </message>
    <message>
        <source>Укажите фамилию и имя, группу и номер варианта, выданный преподавателем. Изменить их до конца работы нельзя.</source>
        <translation>Enter your surname and first name, your group and the variant number your teacher gave you. They cannot be changed until the end of the work.</translation>
    </message>
    <message>
        <source>Фамилия и имя:</source>
        <translation>Surname and first name:</translation>
    </message>
    <message>
        <source>Группа:</source>
        <translation>Group:</translation>
    </message>
    <message>
        <source>Номер варианта:</source>
        <translation>Variant number:</translation>
    </message>
    <message>
        <source>Начать</source>
        <translation>Start</translation>
    </message>
    <message>
        <source>Выход</source>
        <translation>Exit</translation>
    </message>
    <message>
        <source>Нужны все три поля.</source>
        <translation>All three fields are needed.</translation>
    </message>
    <message>
        <source>Варианта %1 нет в таблице вариантов.</source>
        <translation>There is no variant %1 in the table of variants.</translation>
    </message>
</context>
</TS>
