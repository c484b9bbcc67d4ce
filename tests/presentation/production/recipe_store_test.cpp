/*
 * These tests check what the recipe notifiers write to the recipes table and read back from it,
 * down to the exact text of the JSON columns. writer() saves and deletes, and list() is expected
 * to hold the result right afterwards, with no wait between. Rows that need odd JSON are put in
 * with insertRaw(), and the tests then call list().invalidate() before they look at the state. The
 * state is either data or an error, so value() is read only where data is expected.
 */
#include "production_store_fixture.h"

namespace {

class RecipeStoreTest : public ProductionStoreTest {
protected:
    RecipeNotifier& writer() { return context.read(recipeNotifierProvider); }
    RecipeListNotifier& list() { return context.read(recipesProvider); }

    Recipe recipe(const QString& name, std::optional<QString> massType = std::nullopt) const {
        Recipe r;
        r.name = name;
        r.type = QStringLiteral("masa");
        r.scaleMode = QStringLiteral("personalizada");
        r.massTypeId = std::move(massType);
        r.createdAt = r.updatedAt = clock.now();
        return r;
    }
    // The second argument goes into the SELECT as an expression, so it can be a test or a
    // concatenation as well as a column. The name is placed between single quotes as it stands and
    // must not contain one.
    QString column(const QString& name, const char* what) {
        return rows(db.connection(),
                    QStringLiteral("SELECT %1 FROM recipes WHERE name = '%2'").arg(QLatin1String(what), name))
            .value(0);
    }
    // Goes round the writer to store JSON of any shape. Both times are 0, and columns that are not
    // listed get whatever the schema gives them.
    void insertRaw(const QString& name, const QString& ingredients, const QString& instructions = "[]") {
        db.connection().execute(QStringLiteral("INSERT INTO recipes (name, type, ingredients_json, instructions_json, "
                                               "created_at, updated_at) VALUES (?, 'masa', ?, ?, 0, 0)"),
                                {name, ingredients, instructions}, TableSet{QStringLiteral("recipes")});
    }
    // Gives an empty vector for an error as well as for an empty list, so comparing it with
    // expected names also fails when the list did not load.
    std::vector<QString> names() {
        std::vector<QString> out;
        if (list().state().isData())
            for (const Recipe& r : *list().state().value()) out.push_back(r.name);
        return out;
    }
};

TEST_F(RecipeStoreTest, BothJsonColumnsAreWrittenByteForByte) {
    Recipe bread = recipe(QStringLiteral("Pan de piña"));
    // One ingredient each for a whole number, a fraction and zero, and each flag is set once on
    // its own, so swapped flags would show.
    bread.ingredients = {{QStringLiteral("Harina"), 1000, QStringLiteral("g"), false, false},
                         {QStringLiteral("Azúcar"), 0.5, QStringLiteral("kg"), true, false},
                         {QStringLiteral("Sal"), 0, QStringLiteral("g"), false, true}};
    bread.instructions = {QStringLiteral("Amasar 10 minutos"), QStringLiteral("Hornear \"a 180°\"")};
    writer().save(bread);
    // Whole quantities keep a decimal, as in 1000.0 and 0.0, the keys have a fixed order, and
    // letters such as ú are stored as they are, not as escapes.
    EXPECT_EQ(column(bread.name, "ingredients_json"),
              QStringLiteral("[{\"name\":\"Harina\",\"quantity\":1000.0,\"unit\":\"g\",\"isApproximate\":false,"
                             "\"toTaste\":false},{\"name\":\"Azúcar\",\"quantity\":0.5,\"unit\":\"kg\","
                             "\"isApproximate\":true,\"toTaste\":false},{\"name\":\"Sal\",\"quantity\":0.0,\"unit\":"
                             "\"g\",\"isApproximate\":false,\"toTaste\":true}]"));
    // In the column, the inner quotes carry one backslash each; the further ones belong to the C++
    // literal.
    EXPECT_EQ(column(bread.name, "instructions_json"),
              QStringLiteral("[\"Amasar 10 minutos\",\"Hornear \\\"a 180°\\\"\"]"));

    writer().save(recipe(QStringLiteral("Vacía")));
    // A recipe without ingredients or steps stores an empty array, not NULL.
    EXPECT_EQ(column(QStringLiteral("Vacía"), "ingredients_json"), QStringLiteral("[]"));
    EXPECT_EQ(column(QStringLiteral("Vacía"), "instructions_json"), QStringLiteral("[]"));

    ASSERT_TRUE(list().state().isData());
    // P sorts before V, so "Pan de piña" is at the front and "Vacía" at the back.
    const Recipe& back = list().state().value()->front();
    EXPECT_EQ(back.name, QStringLiteral("Pan de piña"));
    EXPECT_EQ(back.ingredients, bread.ingredients);
    EXPECT_EQ(back.instructions, bread.instructions);
    EXPECT_EQ(back.version, 1);
    EXPECT_EQ(back.createdAt, back.updatedAt);
    EXPECT_TRUE(list().state().value()->back().ingredients.isEmpty());
}

TEST_F(RecipeStoreTest, NullOrMissingFlagsReadAsFalse) {
    // The first ingredient lacks both flags and the second has them as null. The whole number 5
    // must read as 5.0, and the numeric step 3 as the text "3".
    insertRaw(QStringLiteral("Vieja"),
              QStringLiteral("[{\"name\":\"Sal\",\"quantity\":5,\"unit\":\"g\"},{\"name\":"
                             "\"Agua\",\"quantity\":2.5,\"unit\":\"l\",\"isApproximate\":"
                             "null,\"toTaste\":null}]"),
              QStringLiteral("[\"Mezclar\", 3]"));
    list().invalidate();
    ASSERT_TRUE(list().state().isData()) << list().state().error().toStdString();
    const Recipe& old = list().state().value()->front();
    ASSERT_EQ(old.ingredients.size(), 2);
    EXPECT_EQ(old.ingredients[0], (RecipeIngredient{QStringLiteral("Sal"), 5.0, QStringLiteral("g"), false, false}));
    EXPECT_EQ(old.ingredients[1], (RecipeIngredient{QStringLiteral("Agua"), 2.5, QStringLiteral("l"), false, false}));
    EXPECT_EQ(old.instructions, (QStringList{QStringLiteral("Mezclar"), QStringLiteral("3")}));
    // insertRaw() sets no scale mode, so this value has to come from the schema or from the
    // reading code.
    EXPECT_EQ(old.scaleMode, QStringLiteral("personalizada"));
}

TEST_F(RecipeStoreTest, OneBadRowFailsTheWholeList) {
    writer().save(recipe(QStringLiteral("Buena")));
    // In turn: a quantity that is text, an ingredient without a name, an object where an array
    // belongs, JSON that is cut short, and steps given as a bare string.
    const struct {
        const char* ingredients;
        const char* instructions;
    } cases[] = {{"[{\"name\":\"Sal\",\"quantity\":\"mucha\",\"unit\":\"g\"}]", "[]"},
                 {"[{\"quantity\":1,\"unit\":\"g\"}]", "[]"},
                 {"{\"name\":\"Sal\"}", "[]"},
                 {"[", "[]"},
                 {"[]", "\"paso\""}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.ingredients);
        insertRaw(QStringLiteral("Mala"), QString::fromUtf8(c.ingredients), QString::fromUtf8(c.instructions));
        list().invalidate();
        EXPECT_TRUE(list().state().isError());
        // The lookup may be called while the list is in error and then finds nothing.
        EXPECT_FALSE(list().firstForMassType(QStringLiteral("dulce")));
        // Removes the bad row before the next round, so each case fails on its own account and
        // "Buena" remains alone at the end.
        db.connection().execute(QStringLiteral("DELETE FROM recipes WHERE name = 'Mala'"), {},
                                TableSet{QStringLiteral("recipes")});
    }
    // The error does not stick: once the bad row is gone, reading again gives data.
    list().invalidate();
    EXPECT_EQ(names(), std::vector<QString>{QStringLiteral("Buena")});
}

TEST_F(RecipeStoreTest, AnEditKeepsVersionCreationAndTheUnmanagedColumns) {
    const qint64 linked = product(QStringLiteral("Pan"));
    Recipe bread = recipe(QStringLiteral("Pan"));
    bread.productId = linked;
    bread.observations = QStringLiteral("Reposar");
    writer().save(bread);
    // Set by direct SQL, because the save below must leave these two columns alone. Replacing the
    // row instead of updating it would lose them.
    db.connection().execute(QStringLiteral("UPDATE recipes SET temperature = '180', time_minutes = 35"), {},
                            TableSet{QStringLiteral("recipes")});
    // A copy that carries the stored id, which makes the next save an edit.
    Recipe stored = list().state().value()->front();
    const QDateTime created = stored.createdAt;
    clock.advance(86'400'000);
    stored.updatedAt = clock.now();
    // Emptied optionals must be written as NULL; skipping them would leave the old product and
    // notes in place.
    stored.productId.reset();
    stored.observations.reset();
    writer().save(stored);

    EXPECT_EQ(count(QStringLiteral("recipes")), 1);
    const Recipe again = list().state().value()->front();
    EXPECT_EQ(again.version, 1);
    EXPECT_EQ(again.createdAt, created);
    EXPECT_EQ(again.updatedAt, clock.now());
    EXPECT_FALSE(again.productId);
    EXPECT_FALSE(again.observations);
    EXPECT_EQ(column(QStringLiteral("Pan"), "product_id IS NULL"), QStringLiteral("1"));
    // In SQL, || gives NULL if either side is NULL, so this one text proves that both columns kept
    // their values.
    EXPECT_EQ(column(QStringLiteral("Pan"), "temperature || '|' || time_minutes"), QStringLiteral("180|35"));

    writer().deleteRecipe(*again.id);
    EXPECT_TRUE(list().state().value()->empty());
    writer().deleteRecipe(*again.id);  // already gone: nothing happens
}

TEST_F(RecipeStoreTest, TheLinkedRecipeIsTheFirstInByteOrder) {
    writer().save(recipe(QStringLiteral("pan dulce"), QStringLiteral("dulce")));
    writer().save(recipe(QStringLiteral("Zanahoria"), QStringLiteral("dulce")));
    writer().save(recipe(QStringLiteral("Ácida"), QStringLiteral("dulce")));
    writer().save(recipe(QStringLiteral("Baguette"), QStringLiteral("baguette")));
    // Order by UTF-8 bytes: B is 0x42, Z is 0x5A, p is 0x70, and Á starts with 0xC3, so it comes
    // after all plain letters.
    EXPECT_EQ(names(), (std::vector<QString>{QStringLiteral("Baguette"), QStringLiteral("Zanahoria"),
                                             QStringLiteral("pan dulce"), QStringLiteral("Ácida")}));
    // "pan dulce" was saved first, so the answer follows the list's order and not the order of
    // saving.
    EXPECT_EQ(list().firstForMassType(QStringLiteral("dulce"))->name, QStringLiteral("Zanahoria"));
    EXPECT_FALSE(list().firstForMassType(QStringLiteral("salada")));
}

}  // namespace
