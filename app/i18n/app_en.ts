<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="ru_RU">
<context>
    <name>Grading</name>
    <message>
        <source>Использование: OrvelProject --grade ПУТЬ... [--worksheet ВЕДОМОСТЬ.csv] [--out ПАПКА] [--force] [--class ФАЙЛ]</source>
        <translation>Usage: OrvelProject --grade PATH... [--worksheet WORKSHEET.csv] [--out DIR] [--force] [--class FILE]</translation>
    </message>
</context>
<context>
    <name>grading::GradingTr</name>
    <message>
        <source>%1: файл класса не читается</source>
        <translation>%1: the class file cannot be read</translation>
    </message>
    <message>
        <source>запись не найдена</source>
        <translation>no record found</translation>
    </message>
</context>
</TS>
