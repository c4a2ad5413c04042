<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="ru">
<context>
    <name>TaskSeats</name>
    <message>
        <source>(лодочник)</source>
        <translation>(boatman)</translation>
    </message>
    <message>
        <source>(любой)</source>
        <translation>(any)</translation>
    </message>
</context>
<context>
    <name>TaskText</name>
    <message>
        <source>В файле есть символ %1, которого нет в кодовой странице Windows-1251 файлов задач: задача не открыта.</source>
        <translation>The file holds the character %1, which the Windows-1251 code page of task files does not have: the task was not opened.</translation>
    </message>
</context>
<context>
    <name>TfrmMain</name>
    <message>
        <source>Задача слишком велика</source>
        <translation>The task is too big</translation>
    </message>
    <message>
        <source>Решение не найдено</source>
        <translation>No solution found</translation>
    </message>
    <message>
        <source>Задача решения не имеет
или условие составлено некорректно.</source>
        <translation>The task has no solution
or is stated wrongly.</translation>
    </message>
    <message>
        <source>Не хватает памяти для перебора %1 состояний.</source>
        <translation>There is not enough memory to search %1 states.</translation>
    </message>
    <message>
        <source>Число состояний задачи больше %1, допустимо не более %2.</source>
        <translation>The task has more than %1 states; at most %2 are allowed.</translation>
    </message>
    <message>
        <source>Число состояний задачи %1 больше допустимого %2.</source>
        <translation>The task has %1 states, more than the %2 allowed.</translation>
    </message>
    <message>
        <source>Решение задач на переправу</source>
        <translation>River-crossing puzzle solver</translation>
    </message>
    <message>
        <source>Наименование</source>
        <translation>Name</translation>
    </message>
    <message>
        <source>Количество</source>
        <translation>Count</translation>
    </message>
    <message>
        <source>Место 1</source>
        <translation>Seat 1</translation>
    </message>
    <message>
        <source>Место 2</source>
        <translation>Seat 2</translation>
    </message>
    <message>
        <source>Место 3</source>
        <translation>Seat 3</translation>
    </message>
    <message>
        <source>Персонаж 1</source>
        <translation>Character 1</translation>
    </message>
    <message>
        <source>Персонаж 2</source>
        <translation>Character 2</translation>
    </message>
    <message>
        <source>Нейтрализатор</source>
        <translation>Neutralizer</translation>
    </message>
    <message>
        <source>Закрыть</source>
        <translation>Close</translation>
    </message>
    <message>
        <source>Персонажи:</source>
        <translation>Characters:</translation>
    </message>
    <message>
        <source>Кто может управлять лодкой:</source>
        <translation>Who may take the boat:</translation>
    </message>
    <message>
        <source>Правила:</source>
        <translation>Rules:</translation>
    </message>
    <message>
        <source>Решить!</source>
        <translation>Solve!</translation>
    </message>
    <message>
        <source>Открыть</source>
        <translation>Open</translation>
    </message>
    <message>
        <source>Очистить</source>
        <translation>Clear</translation>
    </message>
    <message>
        <source>Сохранить</source>
        <translation>Save</translation>
    </message>
    <message>
        <source>Задачи (*.tsk);;Все файлы (*)</source>
        <translation>Tasks (*.tsk);;All files (*)</translation>
    </message>
    <message>
        <source>Открыть задачу</source>
        <translation>Open task</translation>
    </message>
    <message>
        <source>Сохранить задачу</source>
        <translation>Save task</translation>
    </message>
    <message>
        <source>Персонажи</source>
        <translation>Characters</translation>
    </message>
    <message>
        <source>Кто может управлять лодкой</source>
        <translation>Who may take the boat</translation>
    </message>
    <message>
        <source>Правила</source>
        <translation>Rules</translation>
    </message>
    <message>
        <source>В таблице «%1» есть символ %2, которого нет в кодовой странице Windows-1251 файлов задач: %3</source>
        <translation>The table “%1” holds the character %2, which the Windows-1251 code page of task files does not have: %3</translation>
    </message>
    <message>
        <source>задача не сохранена.</source>
        <translation>the task was not saved.</translation>
    </message>
    <message>
        <source>задача не решена.</source>
        <translation>the task was not solved.</translation>
    </message>
    <message>
        <source>Количество ходов = %1</source>
        <translation>Number of crossings = %1</translation>
    </message>
</context>
<context>
    <name>TfrmResult</name>
    <message>
        <source>Решение найдено</source>
        <translation>Solution found</translation>
    </message>
    <message>
        <source>Количество ходов: 0</source>
        <translation>Number of crossings: 0</translation>
    </message>
    <message>
        <source>Результат</source>
        <translation>Result</translation>
    </message>
    <message>
        <source>Закрыть</source>
        <translation>Close</translation>
    </message>
    <message>
        <source>Ход</source>
        <translation>Crossing</translation>
    </message>
    <message>
        <source>Направление</source>
        <translation>Direction</translation>
    </message>
    <message>
        <source>Персонажи в лодке</source>
        <translation>In the boat</translation>
    </message>
</context>
</TS>
