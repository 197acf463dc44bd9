<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="ru_RU">
<context>
    <name>ManualPrint</name>
    <message>
        <source>Документ</source>
        <translation>Document</translation>
    </message>
</context>
<context>
    <name>ManualWindow</name>
    <message>
        <source>Теория</source>
        <translation>Theory</translation>
    </message>
    <message>
        <source>Памятка: матрицы ТЧП</source>
        <translation>Quick reference: NTT matrices</translation>
    </message>
    <message>
        <source>Быстрое ТЧП</source>
        <translation>Fast NTT</translation>
    </message>
    <message>
        <source>Методические указания</source>
        <translation>Lab manual</translation>
    </message>
    <message>
        <source>Сохранить в PDF</source>
        <translation>Save as PDF</translation>
    </message>
    <message>
        <source>Документ PDF (*.pdf)</source>
        <translation>PDF document (*.pdf)</translation>
    </message>
    <message>
        <source>Не найдено: «%1»</source>
        <translation>Not found: “%1”</translation>
    </message>
    <message>
        <source>Достигнуто начало документа, поиск продолжен с конца</source>
        <translation>Reached the beginning of the document, continued from the end</translation>
    </message>
    <message>
        <source>Достигнут конец документа, поиск продолжен с начала</source>
        <translation>Reached the end of the document, continued from the beginning</translation>
    </message>
    <message>
        <source>Не удалось записать файл «%1»: %2</source>
        <translation>Could not write the file “%1”: %2</translation>
    </message>
    <message>
        <source>Сохранено в «%1»</source>
        <translation>Saved to “%1”</translation>
    </message>
    <message>
        <source>Не удалось напечатать документ «%1»</source>
        <translation>Could not print the document “%1”</translation>
    </message>
    <message>
        <source>Отправлено на печать</source>
        <translation>Sent to the printer</translation>
    </message>
    <message>
        <source>Печать</source>
        <translation>Print</translation>
    </message>
</context>
<context>
    <name>orvel::manual::ManualToolBar</name>
    <message>
        <source>Назад</source>
        <translation>Back</translation>
    </message>
    <message>
        <source>Назад (Alt+←)</source>
        <translation>Back (Alt+←)</translation>
    </message>
    <message>
        <source>Вперёд</source>
        <translation>Forward</translation>
    </message>
    <message>
        <source>Вперёд (Alt+→)</source>
        <translation>Forward (Alt+→)</translation>
    </message>
    <message>
        <source>&amp;Найти:</source>
        <translation>&amp;Find:</translation>
    </message>
    <message>
        <source>текст (Ctrl+F)</source>
        <translation>text (Ctrl+F)</translation>
    </message>
    <message>
        <source>Найти</source>
        <translation>Find</translation>
    </message>
    <message>
        <source>Найти предыдущее (Shift+F3)</source>
        <translation>Find previous (Shift+F3)</translation>
    </message>
    <message>
        <source>Найти далее (F3)</source>
        <translation>Find next (F3)</translation>
    </message>
    <message>
        <source>Уменьшить (Ctrl+−)</source>
        <translation>Zoom out (Ctrl+−)</translation>
    </message>
    <message>
        <source>Исходный размер (Ctrl+0)</source>
        <translation>Actual size (Ctrl+0)</translation>
    </message>
    <message>
        <source>Увеличить (Ctrl++)</source>
        <translation>Zoom in (Ctrl++)</translation>
    </message>
    <message>
        <source>Печать</source>
        <translation>Print</translation>
    </message>
    <message>
        <source>Печать (Ctrl+P)</source>
        <translation>Print (Ctrl+P)</translation>
    </message>
    <message>
        <source>Сохранить в PDF (Ctrl+Shift+S)</source>
        <translation>Save as PDF (Ctrl+Shift+S)</translation>
    </message>
    <message>
        <source>Закрыть</source>
        <translation>Close</translation>
    </message>
    <message>
        <source>Закрыть (Esc)</source>
        <translation>Close (Esc)</translation>
    </message>
</context>
<context>
    <name>orvel::ui::ManualAccess</name>
    <message>
        <source>Методические указания (F1)</source>
        <translation>Lab manual (F1)</translation>
    </message>
    <message>
        <source>Методические указания закрыты на время теста</source>
        <translation>The lab manual is closed during the test</translation>
    </message>
    <message>
        <source>Методические указания</source>
        <translation>Lab manual</translation>
    </message>
</context>
</TS>
