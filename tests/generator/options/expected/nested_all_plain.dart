class Demo {
  final int id;
  final String name;
  final DemoAddress address;
  final List<String> tags;
  final List<DemoOrders> orders;
  final List<List<int>?> grid;

  Demo({
    required this.id,
    required this.name,
    required this.address,
    required this.tags,
    required this.orders,
    required this.grid,
  });

  factory Demo.fromJson(Map<String, dynamic> json) => Demo(
    id: json['id'],
    name: json['name'].toString(),
    address: DemoAddress.fromJson(json['address']),
    tags: (json['tags'] as List).map<String>((e) => e.toString()).toList(),
    orders: (json['orders'] as List)
        .map((e) => DemoOrders.fromJson(e))
        .toList(),
    grid: (json['grid'] as List)
        .map((e) => (e as List).map<int>((e) => e as int).toList())
        .toList(),
  );

  Map<String, dynamic> toJson() {
    return {
      'id': id,
      'name': name,
      'address': address.toJson(),
      'tags': tags,
      'orders': orders.map((e) => e.toJson()).toList(),
      'grid': grid,
    };
  }

  Demo copyWith({
    int? id,
    String? name,
    DemoAddress? address,
    List<String>? tags,
    List<DemoOrders>? orders,
    List<List<int>?>? grid,
  }) {
    return Demo(
      id: id ?? this.id,
      name: name ?? this.name,
      address: address ?? this.address,
      tags: tags ?? this.tags,
      orders: orders ?? this.orders,
      grid: grid ?? this.grid,
    );
  }

  @override
  bool operator ==(Object other) =>
      identical(this, other) ||
      other is Demo &&
          other.id == id &&
          other.name == name &&
          other.address == address &&
          _deepEquals(other.tags, tags) &&
          _deepEquals(other.orders, orders) &&
          _deepEquals(other.grid, grid);

  @override
  int get hashCode => Object.hash(
    id,
    name,
    address,
    _deepHash(tags),
    _deepHash(orders),
    _deepHash(grid),
  );

  @override
  String toString() =>
      'Demo(id: $id, name: $name, address: $address, tags: $tags, orders: $orders, grid: $grid)';
}

class DemoAddress {
  final String street;
  final String zip;

  DemoAddress({required this.street, required this.zip});

  factory DemoAddress.fromJson(Map<String, dynamic> json) => DemoAddress(
    street: json['street'].toString(),
    zip: json['zip'].toString(),
  );

  Map<String, dynamic> toJson() {
    return {'street': street, 'zip': zip};
  }

  DemoAddress copyWith({String? street, String? zip}) {
    return DemoAddress(street: street ?? this.street, zip: zip ?? this.zip);
  }

  @override
  bool operator ==(Object other) =>
      identical(this, other) ||
      other is DemoAddress && other.street == street && other.zip == zip;

  @override
  int get hashCode => Object.hash(street, zip);

  @override
  String toString() => 'DemoAddress(street: $street, zip: $zip)';
}

class DemoOrders {
  final String sku;
  final int qty;
  final double price;

  DemoOrders({required this.sku, required this.qty, required this.price});

  factory DemoOrders.fromJson(Map<String, dynamic> json) => DemoOrders(
    sku: json['sku'].toString(),
    qty: json['qty'],
    price: json['price'].toDouble(),
  );

  Map<String, dynamic> toJson() {
    return {'sku': sku, 'qty': qty, 'price': price};
  }

  DemoOrders copyWith({String? sku, int? qty, double? price}) {
    return DemoOrders(
      sku: sku ?? this.sku,
      qty: qty ?? this.qty,
      price: price ?? this.price,
    );
  }

  @override
  bool operator ==(Object other) =>
      identical(this, other) ||
      other is DemoOrders &&
          other.sku == sku &&
          other.qty == qty &&
          other.price == price;

  @override
  int get hashCode => Object.hash(sku, qty, price);

  @override
  String toString() => 'DemoOrders(sku: $sku, qty: $qty, price: $price)';
}

bool _deepEquals(Object? a, Object? b) {
  if (a is List && b is List) {
    return a.length == b.length &&
        a.indexed.every((e) => _deepEquals(e.$2, b[e.$1]));
  }
  return a == b;
}

int _deepHash(Object? value) {
  if (value is List) {
    return Object.hashAll(value.map(_deepHash));
  }
  return value.hashCode;
}
