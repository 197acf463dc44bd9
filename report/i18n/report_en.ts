<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="ru_RU">
<context>
    <name>ReportSaver</name>
    <message>
        <source>Сохранить отчёт (Ctrl+S)</source>
        <translation>Save report (Ctrl+S)</translation>
    </message>
    <message>
        <source>Отчёт можно сохранить, когда приняты параметры ТЧП: со страницы «Формирование Матриц ТЧП»</source>
        <translation>The report can be saved once the NTT parameters are accepted: from the “Building the NTT matrices” page on</translation>
    </message>
    <message>
        <source>Сохранить отчёт</source>
        <translation>Save report</translation>
    </message>
    <message>
        <source>Документ PDF (*.pdf)</source>
        <translation>PDF document (*.pdf)</translation>
    </message>
    <message>
        <source>Отчёт не сохранён</source>
        <translation>Report not saved</translation>
    </message>
    <message>
        <source>Отчёт сохранён</source>
        <translation>Report saved</translation>
    </message>
    <message>
        <source>Сохранить отчёт?</source>
        <translation>Save the report?</translation>
    </message>
    <message>
        <source>Если не сохранить отчёт, записанный ход работы будет потерян.</source>
        <translation>If the report is not saved, the recorded course of the work will be lost.</translation>
    </message>
    <message>
        <source>Сохранить</source>
        <translation>Save</translation>
    </message>
    <message>
        <source>Не сохранять</source>
        <translation>Don&apos;t save</translation>
    </message>
    <message>
        <source>Отмена</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>Отчёт ТЧП %1.pdf</source>
        <translation>NTT report %1.pdf</translation>
    </message>
    <message>
        <source>Отчёт ТЧП %1 %2.pdf</source>
        <translation>NTT report %1 %2.pdf</translation>
    </message>
    <message>
        <source>Отчёт по лабораторной работе</source>
        <translation>Lab report</translation>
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
        <source>Далее</source>
        <translation>Next</translation>
    </message>
    <message>
        <source>Кто сдаёт отчёт:</source>
        <translation>Who hands the report in:</translation>
    </message>
    <message>
        <source>Отчёт сохранён в файл
%1</source>
        <translation>The report is saved to the file
%1</translation>
    </message>
    <message>
        <source>Отчёт не сохранён. %1
Выберите другое место или другое имя файла.</source>
        <translation>The report is not saved. %1
Choose another place or another file name.</translation>
    </message>
    <message>
        <source>Сохранить отчёт о выполнении лабораторной работы перед выходом?</source>
        <translation>Save the report on the lab work before quitting?</translation>
    </message>
    <message>
        <source>Укажите фамилию и имя: без них отчёт не сохраняется.</source>
        <translation>Enter your surname and first name: without them the report is not saved.</translation>
    </message>
    <message>
        <source>Отчёт не удалось запечатать ключом класса.</source>
        <translation>The report could not be sealed with the class key.</translation>
    </message>
</context>
<context>
    <name>ReportWriter</name>
    <message>
        <source>«%1»</source>
        <translation>“%1”</translation>
    </message>
    <message>
        <source>Не удалось записать файл %1: не хватает места на диске или устройство не принимает запись.</source>
        <translation>Could not write the file %1: the disk is full or the device does not accept writing.</translation>
    </message>
    <message>
        <source>Не удалось открыть %1 для записи.</source>
        <translation>Could not open %1 for writing.</translation>
    </message>
    <message>
        <source>Не указано имя файла.</source>
        <translation>No file name given.</translation>
    </message>
    <message>
        <source>%1 — это папка, а не файл. Укажите имя файла отчёта.</source>
        <translation>%1 is a folder, not a file. Give a file name for the report.</translation>
    </message>
    <message>
        <source>%1 — не обычный файл, записать в него отчёт нельзя.</source>
        <translation>%1 is not a regular file; the report cannot be written to it.</translation>
    </message>
    <message>
        <source>Папка %1 не существует.</source>
        <translation>The folder %1 does not exist.</translation>
    </message>
    <message>
        <source>Файл %1 защищён от записи.</source>
        <translation>The file %1 is write-protected.</translation>
    </message>
    <message>
        <source>Нет прав на запись в папку %1, или она доступна только для чтения.</source>
        <translation>No permission to write to the folder %1, or it is read-only.</translation>
    </message>
</context>
</TS>
